VERSION 5.00
Object = "{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}#1.0#0"; "libtenbrace.so"
Begin VB.Form frmJournal 
   Caption         =   "Журнал обходов"
   ClientHeight    =   2700
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4200
   ScaleHeight     =   2700
   ScaleWidth      =   4200
   Begin VB.ListBox lstRounds 
      Height          =   1815
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   3975
   End
   Begin VB.Label lblTotal 
      Caption         =   "Итого: 0 кВт·ч"
      Height          =   255
      Left            =   120
      TabIndex        =   1
      Top             =   2160
      Width           =   2535
   End
   Begin Tenbrace.Anchorel Anchorel1 
      Height          =   480
      Left            =   3600
      TabIndex        =   2
      Top             =   2160
      Width           =   480
      _ExtentX        =   847
      _ExtentY        =   847
      _Version        =   65536
      BoundControls   =   "lstRounds;lblTotal;"
      BoundTop        =   "TF"
      BoundBottom     =   "TT"
      BoundRight      =   "TF"
      BoundLeft       =   "TT"
   End
End
Attribute VB_Name = "frmJournal"
' Обход: счётчики подъезда
Private Sub Form_Load()
    lblTotal.Caption = "Итого: —"
End Sub
