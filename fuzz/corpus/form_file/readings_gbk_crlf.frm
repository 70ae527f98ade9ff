VERSION 5.00
Begin VB.Form frmGbk 
   Caption         =   "电表读数"
   ClientHeight    =   2400
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   3600
   StartUpPosition =   3  '窗口缺省
   Begin VB.CommandButton cmdRead 
      Caption         =   "读取"
      Height          =   375
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
   Begin VB.ListBox lstLog 
      Height          =   1425
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   3375
   End
End
Attribute VB_Name = "frmGbk"
