VERSION 5.00
Begin VB.MDIForm mdiOperator 
   BackColor       =   &H8000000C&
   Caption         =   "Оператор"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   Begin VB.PictureBox picStatus 
      Align           =   2  'Align Bottom
      Height          =   375
      Left            =   0
      ScaleHeight     =   315
      ScaleWidth      =   5940
      TabIndex        =   0
      Top             =   3225
      Width           =   6000
      Begin VB.Label lblPort 
         Caption         =   "COM1"
         Height          =   255
         Left            =   60
         TabIndex        =   1
         Top             =   30
         Width           =   1215
      End
   End
End
Attribute VB_Name = "mdiOperator"
