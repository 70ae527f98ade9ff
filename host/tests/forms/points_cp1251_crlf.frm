VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmPoints 
   Caption         =   "Точки"
   ClientHeight    =   4800
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   7200
   ScaleHeight     =   240
   ScaleMode       =   2  'Point
   ScaleWidth      =   360
   Begin VB.TextBox txtName 
      Height          =   300
      Left            =   1200
      TabIndex        =   1
      Top             =   240
      Width           =   4800
   End
   Begin VB.CommandButton cmdFind 
      Caption         =   "Find"
      Height          =   300
      Left            =   6120
      TabIndex        =   2
      Top             =   240
      Width           =   960
   End
   Begin VB.Frame fraResult 
      Caption         =   "Result"
      Height          =   3360
      Left            =   120
      TabIndex        =   3
      Top             =   720
      Width           =   6960
      Begin VB.CheckBox chkAll 
         Caption         =   "All"
         Height          =   255
         Left            =   120
         TabIndex        =   4
         Top             =   240
         Width           =   1335
      End
   End
   Begin VB.CommandButton cmdClose 
      Caption         =   "Close"
      Height          =   360
      Left            =   6120
      TabIndex        =   5
      Top             =   4320
      Width           =   960
   End
   Begin VB.Label lblName 
      Caption         =   "Name"
      Height          =   240
      Left            =   120
      TabIndex        =   0
      Top             =   270
      Width           =   960
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   120
      TabIndex        =   6
      Top             =   4200
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "txtName;cmdFind;fraResult;cmdClose;"
      BoundTop        =   "TTTF"
      BoundBottom     =   "FFTT"
      BoundRight      =   "TTTT"
      BoundLeft       =   "TFTF"
   End
End
Attribute VB_Name = "frmPoints"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
