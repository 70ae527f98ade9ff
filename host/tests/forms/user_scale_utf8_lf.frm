VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmUserScale 
   Caption         =   "User scale"
   ClientHeight    =   4500
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   ScaleHeight     =   75
   ScaleLeft       =   -50
   ScaleMode       =   0  'User
   ScaleTop        =   10
   ScaleWidth      =   100
   Begin VB.ListBox lstItems 
      Height          =   2400
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   3600
   End
   Begin VB.CommandButton cmdGo 
      Caption         =   "Go"
      Height          =   480
      Left            =   4800
      TabIndex        =   1
      Top             =   240
      Width           =   960
   End
   Begin VB.PictureBox picPanel 
      Height          =   1380
      Left            =   240
      ScaleHeight     =   90
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   366
      TabIndex        =   2
      Top             =   2880
      Width           =   5520
      Begin VB.CommandButton cmdStop 
         Caption         =   "Stop"
         Height          =   480
         Left            =   4320
         TabIndex        =   3
         Top             =   240
         Width           =   960
      End
      Begin Tenbrace.Anchorel Anchorel2 
         Height          =   480
         Left            =   0
         TabIndex        =   4
         Top             =   0
         Width           =   480
         _ExtentX        =   847
         _ExtentY        =   847
         _Version        =   65536
         BoundControls   =   "cmdStop;"
         BoundTop        =   "T"
         BoundBottom     =   "F"
         BoundRight      =   "T"
         BoundLeft       =   "F"
      End
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   5280
      TabIndex        =   5
      Top             =   3960
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "lstItems;cmdGo;picPanel;"
      BoundTop        =   "TTF"
      BoundBottom     =   "TFT"
      BoundRight      =   "TTT"
      BoundLeft       =   "TFT"
   End
End
Attribute VB_Name = "frmUserScale"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
