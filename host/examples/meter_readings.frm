VERSION 5.00
Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX"
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmReadings 
   Caption         =   "Показания счётчика"
   ClientHeight    =   4800
   ClientLeft      =   60
   ClientTop       =   630
   ClientWidth     =   7200
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   8,25
      Charset         =   204
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   LinkTopic       =   "Form1"
   ScaleHeight     =   4800
   ScaleWidth      =   7200
   StartUpPosition =   3  'Windows Default
   Begin VB.Timer tmrPoll 
      Enabled         =   0   'False
      Interval        =   500
      Left            =   6120
      Top             =   4200
   End
   Begin VB.Frame fraPort 
      Caption         =   "&Порт"
      Height          =   1935
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2175
      Begin VB.OptionButton optPort 
         Caption         =   "COM4"
         Height          =   255
         Index           =   3
         Left            =   240
         TabIndex        =   4
         Top             =   1380
         Width           =   1695
      End
      Begin VB.OptionButton optPort 
         Caption         =   "COM3"
         Height          =   255
         Index           =   2
         Left            =   240
         TabIndex        =   3
         Top             =   1020
         Width           =   1695
      End
      Begin VB.OptionButton optPort 
         Caption         =   "COM2"
         Height          =   255
         Index           =   1
         Left            =   240
         TabIndex        =   2
         Top             =   660
         Width           =   1695
      End
      Begin VB.OptionButton optPort 
         Caption         =   "COM1"
         Height          =   255
         Index           =   0
         Left            =   240
         TabIndex        =   1
         Top             =   300
         Value           =   -1  'True
         Width           =   1695
      End
   End
   Begin VB.Frame fraMeter 
      Caption         =   "Счётчик"
      Height          =   1935
      Left            =   2400
      TabIndex        =   5
      Top             =   120
      Width           =   4680
      Begin VB.CheckBox chkSummer 
         Caption         =   "Переход на летнее время"
         Height          =   255
         Left            =   120
         TabIndex        =   10
         Top             =   1320
         Value           =   1  'Checked
         Width           =   4455
      End
      Begin VB.ComboBox cboTariffs 
         Height          =   315
         ItemData        =   "meter_readings.frx":0000
         Left            =   1800
         List            =   "meter_readings.frx":0010
         Style           =   2  'Dropdown List
         TabIndex        =   9
         Top             =   780
         Width           =   1215
      End
      Begin VB.TextBox txtSerial 
         Height          =   315
         Left            =   1800
         TabIndex        =   7
         Text            =   "00471193"
         Top             =   300
         Width           =   2700
      End
      Begin VB.Label lblTariffs 
         Caption         =   "&Тарифов:"
         Height          =   255
         Left            =   120
         TabIndex        =   8
         Top             =   840
         Width           =   1575
      End
      Begin VB.Label lblSerial 
         Caption         =   "&Заводской номер:"
         Height          =   255
         Left            =   120
         TabIndex        =   6
         Top             =   360
         Width           =   1575
      End
   End
   Begin MSFlexGridLib.MSFlexGrid grdReadings 
      Height          =   1935
      Left            =   120
      TabIndex        =   11
      Top             =   2160
      Width           =   6960
      _ExtentX        =   12277
      _ExtentY        =   3413
      _Version        =   393216
      Rows            =   6
      Cols            =   3
      FixedCols       =   0
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Закрыть"
      Height          =   375
      Left            =   5760
      TabIndex        =   14
      Top             =   4260
      Width           =   1335
   End
   Begin VB.CommandButton cmdRead 
      Caption         =   "&Считать"
      Default         =   -1  'True
      Height          =   375
      Left            =   4320
      TabIndex        =   13
      Top             =   4260
      Width           =   1335
   End
   Begin VB.Label lblStatus 
      BorderStyle     =   1  'Fixed Single
      Caption         =   "Готово"
      Height          =   315
      Left            =   120
      TabIndex        =   12
      Top             =   4290
      Width           =   4095
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   6600
      TabIndex        =   15
      Top             =   1560
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "grdReadings;cmdRead;cmdClose;lblStatus;fraMeter;"
      BoundTop        =   "TFFFF"
      BoundBottom     =   "TTTTF"
      BoundRight      =   "TTTTT"
      BoundLeft       =   "TFFTT"
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&Файл"
      Begin VB.Menu mnuFileOpen 
         Caption         =   "&Открыть..."
         Shortcut        =   ^O
      End
      Begin VB.Menu mnuFileSep 
         Caption         =   "-"
      End
      Begin VB.Menu mnuFileExit 
         Caption         =   "В&ыход"
      End
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Справка"
      Begin VB.Menu mnuHelpAbout 
         Caption         =   "&О программе..."
         Shortcut        =   {F1}
      End
   End
End
Attribute VB_Name = "frmReadings"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdClose_Click()
    Unload Me
End Sub

Private Sub cmdRead_Click()
    lblStatus.Caption = "Чтение..."
    tmrPoll.Enabled = True
End Sub
