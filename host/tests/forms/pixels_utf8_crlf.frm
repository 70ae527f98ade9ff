VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmPixels 
   Caption         =   "Pixels"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   5280
   ScaleHeight     =   240
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   352
   Begin VB.TextBox txtLog 
      Height          =   2895
      Left            =   120
      MultiLine       =   -1  'True
      TabIndex        =   0
      Top             =   120
      Width           =   4560
   End
   Begin VB.PictureBox picLamp 
      Height          =   480
      Left            =   4800
      ScaleHeight     =   450
      ScaleWidth      =   450
      TabIndex        =   1
      Top             =   120
      Width           =   480
   End
   Begin VB.CommandButton cmdClear 
      Caption         =   "Clear"
      Height          =   375
      Left            =   3480
      TabIndex        =   2
      Top             =   3120
      Width           =   1200
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   0
      TabIndex        =   3
      Top             =   3120
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "txtLog;picLamp;cmdClear;"
      BoundTop        =   "TTF"
      BoundBottom     =   "TFT"
      BoundRight      =   "TTT"
      BoundLeft       =   "TFF"
   End
End
Attribute VB_Name = "frmPixels"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
