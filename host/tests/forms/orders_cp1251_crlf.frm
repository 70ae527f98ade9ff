VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmOrders 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Заказы счётчиков"
   ClientHeight    =   5460
   ClientLeft      =   45
   ClientTop       =   630
   ClientWidth     =   7695
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   8,25
      Charset         =   204
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Icon            =   "orders.frx":0000
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   ScaleHeight     =   5460
   ScaleWidth      =   7695
   StartUpPosition =   2  'CenterScreen
   Begin VB.Timer tmrClock 
      Interval        =   1000
      Left            =   7080
      Top             =   4800
   End
   Begin MSComctlLib.ListView lvOrders 
      Height          =   2415
      Left            =   120
      TabIndex        =   9
      Top             =   2160
      Width           =   4455
      _ExtentX        =   7858
      _ExtentY        =   4260
      View            =   3
      LabelEdit       =   1
      LabelWrap       =   -1  'True
      HideSelection   =   -1  'True
      _Version        =   393217
      ForeColor       =   -2147483640
      BackColor       =   -2147483643
      BorderStyle     =   1
      Appearance      =   1
      NumItems        =   0
   End
   Begin VB.Frame fraTariff 
      Caption         =   "&Тариф"
      Height          =   1935
      Left            =   4680
      TabIndex        =   4
      Top             =   120
      Width           =   2895
      Begin VB.OptionButton optTariff 
         Caption         =   "Одноставочный"
         Height          =   255
         Index           =   2
         Left            =   120
         TabIndex        =   7
         Top             =   1320
         Width           =   2535
      End
      Begin VB.OptionButton optTariff 
         Caption         =   "Двухзонный"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   5
         Top             =   360
         Value           =   -1  'True
         Width           =   2535
      End
      Begin VB.OptionButton optTariff 
         Caption         =   "Многозонный"
         Height          =   255
         Index           =   5
         Left            =   120
         TabIndex        =   6
         Top             =   840
         Width           =   2535
      End
   End
   Begin VB.Frame fraCustomer 
      Caption         =   "Абонент"
      Height          =   1935
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   4455
      Begin VB.TextBox txtName 
         Height          =   315
         Left            =   1320
         TabIndex        =   2
         Text            =   "ООО ""Свет"""
         Top             =   360
         Width           =   2955
      End
      Begin VB.TextBox txtNotes 
         Height          =   855
         Left            =   1320
         MultiLine       =   -1  'True
         ScrollBars      =   2  'Vertical
         TabIndex        =   3
         Top             =   840
         Width           =   2955
      End
      Begin VB.Label lblName 
         Alignment       =   1  'Right Justify
         Caption         =   "&Имя:"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   420
         Width           =   1095
      End
   End
   Begin VB.CheckBox chkPaid 
      Caption         =   "Оплачено"
      Height          =   255
      Left            =   4680
      TabIndex        =   8
      Top             =   2160
      Width           =   2055
   End
   Begin VB.ComboBox cboMeter 
      Height          =   315
      ItemData        =   "orders.frx":0442
      Left            =   4680
      List            =   "orders.frx":044C
      Style           =   2  'Dropdown List
      TabIndex        =   10
      Top             =   2520
      Width           =   2895
   End
   Begin VB.CommandButton End 
      Cancel          =   -1  'True
      Caption         =   "Закрыть"
      Height          =   375
      Left            =   6240
      TabIndex        =   12
      Top             =   4920
      Width           =   1335
   End
   Begin VB.CommandButton Открыть 
      Caption         =   "&Открыть..."
      Default         =   -1  'True
      Height          =   375
      Left            =   4680
      TabIndex        =   11
      Top             =   4920
      Width           =   1455
   End
   Begin VB.Line linSeparator 
      BorderColor     =   &H80000010&
      X1              =   120
      X2              =   7560
      Y1              =   4800
      Y2              =   4800
   End
   Begin VB.Shape shpStatus 
      FillColor       =   &H0000C000&
      FillStyle       =   0  'Solid
      Height          =   255
      Left            =   4680
      Shape           =   3  'Circle
      Top             =   3000
      Width           =   255
   End
   Begin VB.Label lblStatus 
      BorderStyle     =   1  'Fixed Single
      Caption         =   "Готово"
      Height          =   255
      Left            =   120
      TabIndex        =   13
      Top             =   4920
      Visible         =   0   'False
      Width           =   4455
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&Файл"
      Begin VB.Menu mnuOpen 
         Caption         =   "&Открыть..."
         Shortcut        =   ^O
      End
      Begin VB.Menu mnuSep1 
         Caption         =   "-"
      End
      Begin VB.Menu mnuExit 
         Caption         =   "В&ыход"
      End
   End
   Begin VB.Menu mnuView 
      Caption         =   "&Вид"
      Begin VB.Menu mnuToolbar 
         Caption         =   "Панель &инструментов"
         Checked         =   -1  'True
      End
      Begin VB.Menu mnuRefresh 
         Caption         =   "&Обновить"
         Enabled         =   0   'False
         Shortcut        =   {F5}
      End
   End
End
Attribute VB_Name = "frmOrders"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub End_Click()
    Unload Me
End Sub

Private Sub tmrClock_Timer()
    lblStatus.Caption = Format$(Now, "hh:nn:ss")
End Sub
