VERSION 5.00
Begin VB.Form frmShapes
   BackColor       =   &H00FFFFFF&
   Caption         =   "Shapes"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4800
   Begin VB.Line linAcross
      BorderColor     =   &H00000000&
      BorderWidth     =   3
      X1              =   150
      X2              =   4650
      Y1              =   150
      Y2              =   150
   End
   Begin VB.Line linDown
      BorderColor     =   &H000000FF&
      X1              =   4650
      X2              =   4650
      Y1              =   450
      Y2              =   3450
   End
   Begin VB.Line linDotted
      BorderStyle     =   3  'Dot
      X1              =   150
      X2              =   3000
      Y1              =   450
      Y2              =   450
   End
   Begin VB.Line linHidden
      BorderStyle     =   0  'Transparent
      X1              =   150
      X2              =   3000
      Y1              =   600
      Y2              =   600
   End
   Begin VB.Shape shpFilled
      BorderStyle     =   0  'Transparent
      FillColor       =   &H00FF0000&
      FillStyle       =   0  'Solid
      Height          =   900
      Left            =   150
      Top             =   750
      Width           =   1500
   End
   Begin VB.Shape shpHatched
      BackColor       =   &H0000FFFF&
      BackStyle       =   1  'Opaque
      FillColor       =   &H00000000&
      FillStyle       =   2  'Horizontal Line
      Height          =   900
      Left            =   1800
      Top             =   750
      Width           =   1500
   End
   Begin VB.Frame fraPlain
      BackColor       =   &H0000FF00&
      BorderStyle     =   0  'None
      Caption         =   "Hidden caption"
      Height          =   1200
      Left            =   150
      TabIndex        =   0
      Top             =   1950
      Width           =   2100
   End
   Begin VB.Frame fraBoxed
      Caption         =   "Shown"
      Height          =   1200
      Left            =   2400
      TabIndex        =   1
      Top             =   1950
      Width           =   2100
      Begin VB.Label lblInside
         Height          =   375
         Left            =   300
         TabIndex        =   2
         Top             =   450
         Width           =   1200
      End
   End
End
Attribute VB_Name = "frmShapes"
