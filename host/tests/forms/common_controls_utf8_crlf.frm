VERSION 5.00
Object = "{BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0"; "TABCTL32.OCX"
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Object = "{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCT2.OCX"
Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX"
Object = "{3B7C8863-D78F-101B-B9B5-04021C009402}#1.2#0"; "RICHTX32.OCX"
Object = "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0"; "COMDLG32.OCX"
Object = "{248DD890-BB45-11CF-9ABC-0080C7E7B78D}#1.0#0"; "MSWINSCK.OCX"
Begin VB.Form frmControls 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Счётчик"
   ClientHeight    =   6600
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   9000
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   6600
   ScaleWidth      =   9000
   StartUpPosition =   2  'CenterScreen
   Begin MSComctlLib.Toolbar tbrMain 
      Align           =   1  'Align Top
      Height          =   390
      Left            =   0
      TabIndex        =   0
      Top             =   0
      Width           =   9000
      _ExtentX        =   15875
      _ExtentY        =   688
      ButtonWidth     =   609
      ButtonHeight    =   582
      Appearance      =   1
      ImageList       =   "imlIcons"
      _Version        =   393216
      BeginProperty Buttons {66833FE8-8583-11D1-B16A-00C0F0283628} 
         NumButtons      =   3
         BeginProperty Button1 {66833FEA-8583-11D1-B16A-00C0F0283628} 
            Key             =   "open"
            Object.ToolTipText     =   "Открыть"
            ImageIndex      =   1
         EndProperty
         BeginProperty Button2 {66833FEA-8583-11D1-B16A-00C0F0283628} 
            Style           =   3
         EndProperty
         BeginProperty Button3 {66833FEA-8583-11D1-B16A-00C0F0283628} 
            Key             =   "read"
            ImageKey        =   "read"
            ImageIndex      =   2
         EndProperty
      EndProperty
   End
   Begin MSComctlLib.StatusBar sbrMain 
      Align           =   2  'Align Bottom
      Height          =   375
      Left            =   0
      TabIndex        =   1
      Top             =   6225
      Width           =   9000
      _ExtentX        =   15875
      _ExtentY        =   661
      _Version        =   393216
      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} 
         NumPanels       =   2
         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} 
            AutoSize        =   1
            Object.Width           =   6000
            Text            =   "Готово"
            TextSave        =   "Готово"
         EndProperty
         BeginProperty Panel2 {8E3867AB-8586-11D1-B16A-00C0F0283628} 
            Object.Width           =   2000
            MinWidth        =   2000
            Text            =   "COM1"
            TextSave        =   "COM1"
         EndProperty
      EndProperty
   End
   Begin TabDlg.SSTab tabPages 
      Height          =   2535
      Left            =   120
      TabIndex        =   2
      Top             =   480
      Width           =   4335
      _ExtentX        =   7646
      _ExtentY        =   4471
      _Version        =   393216
      Tabs            =   2
      TabsPerRow      =   2
      TabHeight       =   520
      TabCaption(0)   =   "&Общие"
      TabPicture(0)   =   "common_controls_utf8_crlf.frx":0000
      Tab(0).ControlEnabled=   -1  'True
      Tab(0).Control(0)=   "lblPort"
      Tab(0).Control(0).Enabled=   0   'False
      Tab(0).ControlCount=   1
      TabCaption(1)   =   "Тарифы"
      TabPicture(1)   =   "common_controls_utf8_crlf.frx":001C
      Tab(1).ControlEnabled=   0   'False
      Tab(1).Control(0)=   "txtTariff"
      Tab(1).ControlCount=   1
      Begin VB.TextBox txtTariff 
         Height          =   285
         Left            =   -74760
         TabIndex        =   4
         Text            =   "T1"
         Top             =   720
         Width           =   1575
      End
      Begin VB.Label lblPort 
         Caption         =   "Порт"
         Height          =   255
         Left            =   240
         TabIndex        =   3
         Top             =   720
         Width           =   1335
      End
   End
   Begin MSComctlLib.TabStrip tbsView 
      Height          =   615
      Left            =   4560
      TabIndex        =   5
      Top             =   480
      Width           =   4335
      _ExtentX        =   7646
      _ExtentY        =   1085
      _Version        =   393216
      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} 
         NumTabs         =   2
         BeginProperty Tab1 {1EFB659A-857C-11D1-B16A-00C0F0283628} 
            Caption         =   "День"
            ImageVarType    =   2
         EndProperty
         BeginProperty Tab2 {1EFB659A-857C-11D1-B16A-00C0F0283628} 
            Caption         =   "Ночь"
            ImageVarType    =   2
         EndProperty
      EndProperty
   End
   Begin MSComctlLib.ProgressBar prgRead 
      Height          =   255
      Left            =   4560
      TabIndex        =   6
      Top             =   1200
      Width           =   2055
      _ExtentX        =   3625
      _ExtentY        =   450
      _Version        =   393216
      Appearance      =   1
      Max             =   200
      Value           =   50
   End
   Begin MSComctlLib.Slider sldRate 
      Height          =   375
      Left            =   6720
      TabIndex        =   7
      Top             =   1200
      Width           =   1815
      _ExtentX        =   3201
      _ExtentY        =   661
      _Version        =   393216
      Max             =   20
      SelStart        =   5
      Value           =   5
   End
   Begin MSComCtl2.UpDown updCount 
      Height          =   375
      Left            =   8640
      TabIndex        =   8
      Top             =   1200
      Width           =   255
      _ExtentX        =   450
      _ExtentY        =   661
      _Version        =   393216
      Enabled         =   -1  'True
   End
   Begin MSComCtl2.DTPicker dtpFrom 
      Height          =   315
      Left            =   4560
      TabIndex        =   9
      Top             =   1680
      Width           =   1815
      _ExtentX        =   3201
      _ExtentY        =   556
      _Version        =   393216
      Format          =   1
      CurrentDate     =   45658
   End
   Begin MSComCtl2.MonthView mvwDay 
      Height          =   2370
      Left            =   6480
      TabIndex        =   10
      Top             =   1680
      Width           =   2445
      _ExtentX        =   4313
      _ExtentY        =   4180
      _Version        =   393216
      StartOfWeek     =   2
      CurrentDate     =   45689
   End
   Begin MSComctlLib.ListView lvwMeters 
      Height          =   1335
      Left            =   120
      TabIndex        =   11
      Top             =   3120
      Width           =   4335
      _ExtentX        =   7646
      _ExtentY        =   2355
      View            =   3
      LabelWrap       =   -1  'True
      HideSelection   =   -1  'True
      FullRowSelect   =   -1  'True
      _Version        =   393217
      NumItems        =   2
      BeginProperty ColumnHeaders {BDD1F052-858B-11D1-B1D8-00C0F0283628} 
         NumItems        =   2
         BeginProperty ColumnHeader(1) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Счётчик"
            Object.Width           =   2540
         EndProperty
         BeginProperty ColumnHeader(2) {BDD1F04F-858B-11D1-B1D8-00C0F0283628} 
            SubItemIndex    =   1
            Text            =   "Порт"
            Object.Width           =   1440
         EndProperty
      EndProperty
      BeginProperty ListItems {BDD1F053-858B-11D1-B1D8-00C0F0283628} 
         NumItems        =   2
         BeginProperty ListItem(1) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "Меркурий 230"
            SubItems(1)     =   "COM1"
         EndProperty
         BeginProperty ListItem(2) {BDD1F054-858B-11D1-B1D8-00C0F0283628} 
            Text            =   "СЭТ-4ТМ"
            SubItems(1)     =   "COM2"
         EndProperty
      EndProperty
   End
   Begin MSComctlLib.TreeView tvwPlaces 
      Height          =   1575
      Left            =   4560
      TabIndex        =   12
      Top             =   4080
      Width           =   1815
      _ExtentX        =   3201
      _ExtentY        =   2778
      _Version        =   393217
      Indentation     =   353
      LineStyle       =   1
      Style           =   7
      Appearance      =   1
      BeginProperty Nodes {C74190B8-8589-11D1-B16A-00C0F0283628} 
         NumItems        =   3
         BeginProperty Node(1) {C74190B9-8589-11D1-B16A-00C0F0283628} 
            Key             =   "sub"
            Text            =   "Подстанция"
            Expanded        =   -1  'True
         EndProperty
         BeginProperty Node(2) {C74190B9-8589-11D1-B16A-00C0F0283628} 
            Relative        =   "sub"
            Text            =   "Ввод 1"
         EndProperty
         BeginProperty Node(3) {C74190B9-8589-11D1-B16A-00C0F0283628} 
            Relative        =   "sub"
            Text            =   "Ввод 2"
         EndProperty
      EndProperty
   End
   Begin MSFlexGridLib.MSFlexGrid grdTariffs 
      Height          =   1095
      Left            =   120
      TabIndex        =   13
      Top             =   4560
      Width           =   4335
      _ExtentX        =   7646
      _ExtentY        =   1931
      _Version        =   393216
      Rows            =   4
      Cols            =   3
      FormatString    =   "<Зона|^Начало|>Цена;|T1|T2|T3"
   End
   Begin RichTextLib.RichTextBox rtbNotes 
      Height          =   495
      Left            =   6480
      TabIndex        =   14
      Top             =   4200
      Width           =   2415
      _ExtentX        =   4260
      _ExtentY        =   873
      _Version        =   393217
      Enabled         =   -1  'True
      ScrollBars      =   2
      TextRTF         =   $"common_controls_utf8_crlf.frx":0038
      Text            =   "Поверка в мае"
   End
   Begin Metering.ctlGauge gauge1 
      Height          =   1425
      Left            =   6480
      TabIndex        =   15
      Top             =   4740
      Width           =   2415
      _ExtentX        =   4260
      _ExtentY        =   2514
   End
   Begin Acme.Dial dialPhase 
      Height          =   495
      Left            =   120
      TabIndex        =   16
      Top             =   5700
      Width           =   975
   End
   Begin MSComDlg.CommonDialog dlgOpen 
      Left            =   1200
      Top             =   5700
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   393216
   End
   Begin MSWinsockLib.Winsock sckMeter 
      Left            =   1800
      Top             =   5700
      _ExtentX        =   741
      _ExtentY        =   741
      _Version        =   393216
   End
   Begin VB.Timer tmrPoll 
      Interval        =   1000
      Left            =   2400
      Top             =   5700
   End
   Begin MSComctlLib.ImageList imlIcons 
      Left            =   3000
      Top             =   5700
      _ExtentX        =   1005
      _ExtentY        =   1005
      BackColor       =   -2147483643
      ImageWidth      =   16
      ImageHeight     =   16
      MaskColor       =   12632256
      _Version        =   393216
      BeginProperty Images {2C247F25-8591-11D1-B16A-00C0F0283628} 
         NumListImages   =   2
         BeginProperty ListImage1 {2C247F27-8591-11D1-B16A-00C0F0283628} 
            Picture         =   "toolbar.frx":0000
            Key             =   "open"
         EndProperty
         BeginProperty ListImage2 {2C247F27-8591-11D1-B16A-00C0F0283628} 
            Picture         =   "toolbar.frx":0342
            Key             =   "read"
         EndProperty
      EndProperty
   End
End
Attribute VB_Name = "frmControls"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
