VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmNote 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Заметка"
   ClientHeight    =   3000
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   4500
   MaxButton       =   0   'False
   ScaleHeight     =   3000
   ScaleWidth      =   4500
   Begin VB.PictureBox picTools 
      Height          =   615
      Left            =   120
      ScaleHeight     =   555
      ScaleWidth      =   1995
      TabIndex        =   3
      Top             =   2280
      Width           =   2055
      Begin VB.CommandButton cmdTool 
         Caption         =   "Шрифт"
         Height          =   375
         Left            =   60
         TabIndex        =   4
         Top             =   60
         Width           =   855
      End
   End
   Begin VB.TextBox txtNote 
      Height          =   1935
      Left            =   120
      MultiLine       =   -1  'True
      TabIndex        =   0
      Top             =   120
      Width           =   4215
   End
   Begin VB.CommandButton cmdOk 
      Caption         =   "Готово"
      Height          =   375
      Left            =   3120
      TabIndex        =   1
      Top             =   2520
      Width           =   1215
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   2400
      TabIndex        =   2
      Top             =   2400
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "txtNote;"
      BoundTop        =   "T"
      BoundLeft       =   "T"
   End
End
Attribute VB_Name = "frmNote"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Private Sub cmdOk_Click()
    Unload Me
End Sub
