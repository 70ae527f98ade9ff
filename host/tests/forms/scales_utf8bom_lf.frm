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
      Height          =   133
      Left            =   8
      ScaleHeight     =   100
      ScaleLeft       =   -50
      ScaleMode       =   0  'User
      ScaleTop        =   10
      ScaleWidth      =   200
      TabIndex        =   1
      Top             =   8
      Width           =   200
      Begin VB.Label lblOrigin 
         Caption         =   "0"
         Height          =   10
         Left            =   -50
         TabIndex        =   3
         Top             =   10
         Width           =   20
      End
      Begin VB.Label lblMiddle 
         Caption         =   "mid"
         Height          =   10,5
         Left            =   50
         TabIndex        =   2
         Top             =   60
         Width           =   40.25
      End
   End
   Begin VB.PictureBox picInches 
      Height          =   96
      Left            =   216
      ScaleHeight     =   0,9
      ScaleMode       =   5  'Inch
      ScaleWidth      =   1,9
      TabIndex        =   4
      Top             =   8
      Width           =   176
      Begin VB.CommandButton cmdInch 
         Caption         =   "1 inch"
         Height          =   0,25
         Left            =   0,5
         TabIndex        =   5
         Top             =   0,25
         Width           =   1
      End
   End
   Begin VB.Frame fraTwips 
      Caption         =   "Frame"
      Height          =   80
      Left            =   8
      TabIndex        =   6
      Top             =   150
      Width           =   200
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
      Height          =   17
      Left            =   216
      Max             =   100
      TabIndex        =   8
      Top             =   150
      Width           =   176
   End
   Begin VB.VScrollBar vsbPan 
      Height          =   80
      Left            =   376
      TabIndex        =   9
      Top             =   180
      Width           =   16
   End
   Begin VB.Image imgLogo 
      Height          =   32
      Left            =   216
      Picture         =   "scales.frx":0000
      Stretch         =   -1  'True
      Top             =   180
      Width           =   32
   End
End
Attribute VB_Name = "frmScales"
