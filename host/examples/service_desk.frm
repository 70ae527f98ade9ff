VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Object = "{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCT2.OCX"
Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX"
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmServiceDesk 
   BackColor       =   &H8000000F&
   BorderStyle     =   2  'Sizable
   Caption         =   "Служба учёта: опрос счётчиков"
   ClientHeight    =   6000
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   9000
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   8,25
      Charset         =   204
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   ForeColor       =   &H80000012&
   LinkTopic       =   "Form1"
   ScaleHeight     =   400
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   600
   StartUpPosition =   3  'Windows Default
   Begin MSComctlLib.StatusBar sbrMain 
      Align           =   2  'Align Bottom
      Height          =   375
      Left            =   0
      TabIndex        =   12
      Top             =   5625
      Width           =   9000
      _ExtentX        =   15875
      _ExtentY        =   661
      _Version        =   393216
      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} 
         NumPanels       =   2
         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} 
            AutoSize        =   1
            Object.Width           =   6600
            Text            =   "Опрошено 3 счётчика из 4"
            TextSave        =   "Опрошено 3 счётчика из 4"
         EndProperty
         BeginProperty Panel2 {8E3867AB-8586-11D1-B16A-00C0F0283628} 
            Object.Width           =   2280
            MinWidth        =   2280
            Text            =   "COM1, 9600 бод"
            TextSave        =   "COM1, 9600 бод"
         EndProperty
      EndProperty
   End
   Begin VB.TextBox txtSearch 
      BackColor       =   &H80000005&
      ForeColor       =   &H80000008&
      Height          =   315
      Left            =   1080
      TabIndex        =   1
      Text            =   "Меркурий"
      Top             =   120
      Width           =   3600
   End
   Begin MSComCtl2.DTPicker dtpDay 
      Height          =   315
      Left            =   4800
      TabIndex        =   2
      Top             =   120
      Width           =   1800
      _ExtentX        =   3175
      _ExtentY        =   556
      _Version        =   393216
      Format          =   1
      CurrentDate     =   46387
   End
   Begin VB.CommandButton cmdPoll 
      BackColor       =   &H8000000F&
      Caption         =   "&Опросить"
      Default         =   -1  'True
      Height          =   375
      Left            =   6720
      TabIndex        =   3
      Top             =   90
      Width           =   2160
   End
   Begin MSComctlLib.TabStrip tbsView 
      Height          =   375
      Left            =   120
      TabIndex        =   4
      Top             =   600
      Width           =   8760
      _ExtentX        =   15452
      _ExtentY        =   661
      _Version        =   393216
      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} 
         NumTabs         =   3
         BeginProperty Tab1 {1EFB659A-857C-11D1-B16A-00C0F0283628} 
            Caption         =   "&Счётчики"
            ImageVarType    =   2
         EndProperty
         BeginProperty Tab2 {1EFB659A-857C-11D1-B16A-00C0F0283628} 
            Caption         =   "&Заявки"
            ImageVarType    =   2
         EndProperty
         BeginProperty Tab3 {1EFB659A-857C-11D1-B16A-00C0F0283628} 
            Caption         =   "&Поверка"
            ImageVarType    =   2
         EndProperty
      EndProperty
   End
   Begin MSComctlLib.ListView lvwMeters 
      Height          =   2880
      Left            =   120
      TabIndex        =   5
      Top             =   1020
      Width           =   5640
      _ExtentX        =   9948
      _ExtentY        =   5080
      View            =   3
      LabelEdit       =   1
      LabelWrap       =   -1  'True
      HideSelection   =   0   'False
      FullRowSelect   =   -1  'True
      _Version        =   393217
      ForeColor       =   -2147483640
      BackColor       =   -2147483643
      NumItems        =   4
      BeginProperty ColumnHeaders {BDD1F052-858B-11D1-B1D8-00C0F0283628} 
         NumItems        =   3
         BeginProperty ColumnHeader(1) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Счётчик"
            Object.Width           =   2280
         EndProperty
         BeginProperty ColumnHeader(2) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} 
            SubItemIndex    =   1
            Text            =   "Заводской номер"
            Object.Width           =   1920
         EndProperty
         BeginProperty ColumnHeader(3) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} 
            SubItemIndex    =   2
            Text            =   "Порт"
            Object.Width           =   1080
         EndProperty
      EndProperty
      BeginProperty ListItems {BDD1F053-858B-11D1-B1D8-00C0F0283628} 
         NumItems        =   4
         BeginProperty ListItem(1) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Меркурий 230"
            SubItems(1)     =   "00471193"
            SubItems(2)     =   "COM1"
         EndProperty
         BeginProperty ListItem(2) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Меркурий 234"
            SubItems(1)     =   "01258840"
            SubItems(2)     =   "COM1"
         EndProperty
         BeginProperty ListItem(3) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "СЭТ-4ТМ.03М"
            SubItems(1)     =   "0808120417"
            SubItems(2)     =   "COM2"
         EndProperty
         BeginProperty ListItem(4) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Энергомера CE301"
            SubItems(1)     =   "009217045"
            SubItems(2)     =   "COM3"
         EndProperty
      EndProperty
   End
   Begin VB.Frame fraPoll 
      BackColor       =   &H8000000F&
      Caption         =   "Опрос"
      ForeColor       =   &H80000012&
      Height          =   2880
      Left            =   5880
      TabIndex        =   6
      Top             =   1020
      Width           =   3000
      Begin VB.CheckBox chkErrors 
         BackColor       =   &H8000000F&
         Caption         =   "Только с ошибками"
         Height          =   255
         Left            =   120
         TabIndex        =   9
         Top             =   1200
         Width           =   2760
      End
      Begin MSComctlLib.ProgressBar prgPoll 
         Height          =   255
         Left            =   120
         TabIndex        =   8
         Top             =   720
         Width           =   2760
         _ExtentX        =   4868
         _ExtentY        =   450
         _Version        =   393216
         Appearance      =   1
         Max             =   4
         Value           =   3
      End
      Begin VB.Label lblLast 
         BackStyle       =   0  'Transparent
         Caption         =   "Последний опрос: 06:30"
         ForeColor       =   &H80000012&
         Height          =   255
         Left            =   120
         TabIndex        =   10
         Top             =   1680
         Width           =   2760
      End
      Begin VB.Label lblProgress 
         BackColor       =   &H8000000D&
         Caption         =   " Прочитано 3 из 4"
         ForeColor       =   &H8000000E&
         Height          =   255
         Left            =   120
         TabIndex        =   7
         Top             =   360
         Width           =   2760
      End
   End
   Begin MSFlexGridLib.MSFlexGrid grdTariffs 
      Height          =   1560
      Left            =   120
      TabIndex        =   11
      Top             =   3960
      Width           =   8760
      _ExtentX        =   15452
      _ExtentY        =   2752
      _Version        =   393216
      Rows            =   4
      Cols            =   4
      BackColor       =   -2147483643
      ForeColor       =   -2147483640
      BackColorFixed  =   -2147483633
      FormatString    =   "<Тариф |>Показание, кВт·ч |>Расход за сутки, кВт·ч |^Зона суток ;|T1|T2|T3"
   End
   Begin VB.Label lblSearch 
      Caption         =   "&Найти:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   855
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   8400
      TabIndex        =   13
      Top             =   4920
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "txtSearch;dtpDay;cmdPoll;tbsView;lvwMeters;fraPoll;grdTariffs;"
      BoundTop        =   "FFFFTTF"
      BoundBottom     =   "FFFFTTT"
      BoundRight      =   "TTTTTTT"
      BoundLeft       =   "TFFTTFT"
   End
End
Attribute VB_Name = "frmServiceDesk"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdPoll_Click()
    prgPoll.Value = 0
    sbrMain.Panels(1).Text = "Опрос..."
End Sub
