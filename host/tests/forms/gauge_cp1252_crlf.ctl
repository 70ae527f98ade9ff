VERSION 5.00
Begin VB.UserControl ctlGauge 
   ClientHeight    =   1425
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   2895
   ScaleHeight     =   1425
   ScaleWidth      =   2895
   ToolboxBitmap   =   "gauge.ctx":0000
   Begin VB.Label lblValue 
      Alignment       =   2  'Center
      BackStyle       =   0  'Transparent
      Caption         =   "Z‰hlerstand: 0,00 kWh"
      BeginProperty Font 
         Name            =   "Arial"
         Size            =   9,75
         Charset         =   0
         Weight          =   700
         Underline       =   -1  'True
         Italic          =   -1  'True
         Strikethrough   =   0   'False
      EndProperty
      Height          =   375
      Left            =   120
      TabIndex        =   0
      Top             =   960
      Width           =   2655
   End
   Begin VB.Shape shpFrame 
      BorderWidth     =   2
      Height          =   735
      Left            =   120
      Shape           =   4  'Rounded Rectangle
      Top             =   120
      Width           =   2655
   End
End
Attribute VB_Name = "ctlGauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = True
Option Explicit
'Fest Einfach: Maﬂe in Twips
Public Property Get Value() As Double
End Property
