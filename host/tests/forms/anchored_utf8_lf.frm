VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmAnchored 
   Caption         =   "Anchored"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4800
   ScaleHeight     =   240
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   320
   Begin VB.PictureBox picBody 
      Height          =   2430
      Left            =   120
      ScaleHeight     =   2400
      ScaleWidth      =   4440
      TabIndex        =   0
      Top             =   120
      Width           =   4470
      Begin VB.TextBox txtBody 
         Height          =   1935
         Left            =   120
         MultiLine       =   -1  'True
         TabIndex        =   1
         Top             =   120
         Width           =   4215
      End
      Begin Tenbrace.Anchorel Anchorel2 
         Height          =   480
         Left            =   3960
         TabIndex        =   2
         Top             =   1920
         Width           =   480
         _ExtentX        =   847
         _ExtentY        =   847
         _Version        =   65536
         BoundControls   =   "txtBody;"
         BoundTop        =   "T"
         BoundBottom     =   "T"
         BoundRight      =   "T"
         BoundLeft       =   "T"
      End
   End
   Begin VB.CommandButton cmdClose 
      Caption         =   "Close"
      Height          =   375
      Index           =   0
      Left            =   3480
      TabIndex        =   3
      Top             =   3120
      Width           =   1200
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   120
      TabIndex        =   4
      Top             =   3000
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "picBody;cmdClose(0);"
      BoundTop        =   "TF"
      BoundLeft       =   "TF"
   End
End
Attribute VB_Name = "frmAnchored"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
