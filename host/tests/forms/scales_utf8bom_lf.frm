VERSION 5.00
Begin VB.Form frmScales 
   Caption         =   "Scales"
   ClientHeight    =   4500
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   LinkTopic       =   "Form1"
   ScaleHeight     =   300
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   400
   Begin VB.PictureBox picChart 
      Height          =   1995
      Left            =   120
      ScaleHeight     =   100
      ScaleLeft       =   -50
      ScaleMode       =   0  'User
      ScaleTop        =   10
      ScaleWidth      =   200
      TabIndex        =   1
      Top             =   120
      Width           =   3000
      Begin VB.Label lblOrigin 
         Caption         =   "0"
         Height          =   200
         Left            =   0
         TabIndex        =   3
         Top             =   0
         Width           =   300
      End
      Begin VB.Label lblMiddle 
         Caption         =   "mid"
         Height          =   208,5
         Left            =   1500
         TabIndex        =   2
         Top             =   998
         Width           =   603.75
      End
   End
   Begin VB.PictureBox picInches 
      Height          =   1440
      Left            =   3240
      ScaleHeight     =   0,9
      ScaleMode       =   5  'Inch
      ScaleWidth      =   1,9
      TabIndex        =   4
      Top             =   120
      Width           =   2640
      Begin VB.CommandButton cmdInch 
         Caption         =   "1 inch"
         Height          =   360
         Left            =   720
         TabIndex        =   5
         Top             =   360
         Width           =   1440
      End
   End
   Begin VB.Frame fraTwips 
      Caption         =   "Frame"
      Height          =   1200
      Left            =   120
      TabIndex        =   6
      Top             =   2250
      Width           =   3000
      Begin VB.CheckBox chkInFrame 
         Caption         =   "twips inside"
         Height          =   255
         Left            =   120
         TabIndex        =   7
         Top             =   240
         Width           =   1935
      End
   End
   Begin VB.HScrollBar hsbZoom 
      Height          =   255
      Left            =   3240
      Max             =   100
      TabIndex        =   8
      Top             =   2250
      Width           =   2640
   End
   Begin VB.VScrollBar vsbPan 
      Height          =   1200
      Left            =   5640
      TabIndex        =   9
      Top             =   2700
      Width           =   240
   End
   Begin VB.Image imgLogo 
      Height          =   480
      Left            =   3240
      Picture         =   "scales.frx":0000
      Stretch         =   -1  'True
      Top             =   2700
      Width           =   480
   End
End
Attribute VB_Name = "frmScales"
