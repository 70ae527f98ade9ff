VERSION 5.00
Begin VB.Form frmCaptions 
   Caption         =   "Подписи"
   ClientHeight    =   3720
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   8.25
      Charset         =   204
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Begin VB.Label lblLong 
      Caption         =   $"captions.frx":0000
      Height          =   435
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   5775
   End
   Begin VB.ListBox lstTariffs 
      ItemData        =   "captions.frx":0084
      List            =   "captions.frx":0052
      Height          =   1035
      Left            =   120
      TabIndex        =   0
      Top             =   600
      Width           =   2175
   End
   Begin VB.ComboBox cboPort 
      List            =   "captions.frx":0098
      Style           =   2  'Dropdown List
      Height          =   315
      Left            =   2400
      TabIndex        =   0
      Top             =   600
      Width           =   1815
   End
   Begin VB.CommandButton cmdWrite 
      Caption         =   "&Записать"
      ToolTipText     =   $"captions.frx":00B6
      Height          =   375
      Left            =   4320
      TabIndex        =   0
      Top             =   600
      Width           =   1575
   End
   Begin VB.Label lblAuto 
      AutoSize        =   -1  'True
      Caption         =   "Автоматически, раз в час"
      Height          =   195
      Left            =   2400
      TabIndex        =   0
      Top             =   1080
      Width           =   255
   End
   Begin VB.Label lblWrap 
      AutoSize        =   -1  'True
      Caption         =   "Счётчики, что не ответили, опрашиваются снова в конце круга"
      WordWrap        =   -1  'True
      Height          =   195
      Left            =   2400
      TabIndex        =   0
      Top             =   1440
      Width           =   1695
   End
   Begin VB.Label lblArial 
      Caption         =   "Arial: Тариф и время"
      BeginProperty Font 
         Name            =   "Arial"
         Size            =   8.25
         Charset         =   204
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   1800
      Width           =   2175
   End
   Begin VB.Label lblTahoma 
      Caption         =   "Tahoma: Тариф и время"
      BeginProperty Font 
         Name            =   "Tahoma"
         Size            =   8.25
         Charset         =   204
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   2160
      Width           =   2175
   End
   Begin VB.Label lblTimes 
      Caption         =   "Times: Тариф и время"
      BeginProperty Font 
         Name            =   "Times New Roman"
         Size            =   9.75
         Charset         =   204
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   2520
      Width           =   2175
   End
   Begin VB.Label lblCourier 
      Caption         =   "Courier: Тариф"
      BeginProperty Font 
         Name            =   "Courier New"
         Size            =   9
         Charset         =   204
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   2880
      Width           =   2175
   End
   Begin VB.CheckBox chkJournal 
      Caption         =   "Вести журнал"
      Value           =   1  'Checked
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   3240
      Width           =   2175
   End
   Begin VB.OptionButton optDay 
      Caption         =   "Дневной тариф"
      Height          =   255
      Left            =   2400
      TabIndex        =   0
      Top             =   3240
      Width           =   1815
   End
   Begin VB.CommandButton cmdTight 
      Caption         =   "Считать показания счётчика"
      Height          =   375
      Left            =   2400
      TabIndex        =   0
      Top             =   2520
      Width           =   2400
   End
End
Attribute VB_Name = "frmCaptions"
