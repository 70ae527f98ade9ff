VERSION 5.00
Begin VB.Form frmCharset 
   Caption         =   "电表读数"
   ClientHeight    =   2400
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4800
   BeginProperty Font 
      Name            =   "宋体"
      Size            =   9
      Charset         =   134
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Begin VB.Label lblMeter 
      Caption         =   "电能表编号："
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1455
   End
   Begin VB.CommandButton cmdRead 
      Caption         =   "读取数据"
      Height          =   375
      Left            =   3360
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
   Begin VB.CheckBox chkAuto 
      Caption         =   "自动读取"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   600
      Width           =   1455
   End
   Begin VB.Frame fraTariff 
      Caption         =   "费率时段"
      Height          =   1095
      Left            =   120
      TabIndex        =   0
      Top             =   1080
      Width           =   4455
   End
End
Attribute VB_Name = "frmCharset"
Private Sub Form_Load()
    ' 字符集 Charset = 204 here is code, not a font
End Sub
