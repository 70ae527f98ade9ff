VERSION 5.00
Begin VB.Form frmColours
   BackColor       =   &H000000FF&
   Caption         =   "Colours"
   ClientHeight    =   3000
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4500
   Begin VB.TextBox txtPlain
      Height          =   375
      Left            =   150
      TabIndex        =   0
      Top             =   150
      Width           =   1500
   End
   Begin VB.ListBox lstPlain
      Height          =   900
      Left            =   150
      TabIndex        =   1
      Top             =   750
      Width           =   1500
   End
   Begin VB.CommandButton cmdPlain
      Height          =   375
      Left            =   1800
      TabIndex        =   2
      Top             =   150
      Width           =   1200
   End
   Begin VB.Label lblPlain
      Height          =   375
      Left            =   1800
      TabIndex        =   3
      Top             =   750
      Width           =   1200
   End
   Begin VB.Label lblClear
      BackStyle       =   0  'Transparent
      Height          =   375
      Left            =   1800
      TabIndex        =   4
      Top             =   1350
      Width           =   1200
   End
   Begin VB.Label lblGreen
      BackColor       =   &H0000FF00&
      ForeColor       =   &H00FF0000&
      Height          =   375
      Left            =   3150
      TabIndex        =   5
      Top             =   150
      Width           =   1200
   End
   Begin VB.TextBox txtHighlight
      BackColor       =   &H8000000D&
      ForeColor       =   &H8000000E&
      Height          =   375
      Left            =   150
      TabIndex        =   6
      Top             =   1800
      Width           =   1500
   End
   Begin VB.PictureBox picDesktop
      BackColor       =   &H80000001&
      BorderStyle     =   0  'None
      Height          =   375
      Left            =   3150
      ScaleHeight     =   375
      ScaleWidth      =   1200
      TabIndex        =   7
      Top             =   750
      Width           =   1200
   End
   Begin VB.Menu mnuFile
      Caption         =   "&File"
   End
   Begin VB.PictureBox picTip
      BackColor       =   &H80000018&
      BorderStyle     =   0  'None
      Height          =   375
      Left            =   3150
      ScaleHeight     =   375
      ScaleWidth      =   1200
      TabIndex        =   8
      Top             =   1350
      Width           =   1200
   End
End
Attribute VB_Name = "frmColours"
