VERSION 5.00
Begin VB.Form frmStacking
   Caption         =   "Stacking"
   ClientHeight    =   3000
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4500
   Begin VB.Label lblOverButton
      BackColor       =   &H0000FF00&
      Height          =   600
      Left            =   1500
      TabIndex        =   0
      Top             =   1500
      Width           =   1500
   End
   Begin VB.CommandButton cmdFirst
      Caption         =   "First"
      Height          =   600
      Left            =   150
      TabIndex        =   1
      Top             =   150
      Width           =   1500
   End
   Begin VB.CommandButton cmdSecond
      Caption         =   "Second"
      Height          =   600
      Left            =   750
      TabIndex        =   2
      Top             =   450
      Width           =   1500
   End
   Begin VB.Label lblUpper
      BackColor       =   &H000000FF&
      Height          =   600
      Left            =   3000
      TabIndex        =   3
      Top             =   150
      Width           =   1200
   End
   Begin VB.Shape shpLower
      BackColor       =   &H00FF0000&
      BackStyle       =   1  'Opaque
      Height          =   600
      Left            =   3300
      Top             =   450
      Width           =   1200
   End
   Begin VB.TextBox txtUnder
      Height          =   600
      Left            =   2100
      TabIndex        =   4
      Top             =   1800
      Width           =   1500
   End
End
Attribute VB_Name = "frmStacking"
