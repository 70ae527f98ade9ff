Version 1
' Every anchor combination. Anchorel1 lays out the form's controls; Anchorel2, bound to
' Picture1, lays out the controls inside the picture box whenever Anchorel1 stretches it.
Begin Form Form1
   Caption = "Anchors"
   ClientLeft = 1500
   ClientTop = 1500
   ClientWidth = 7200
   ClientHeight = 5400
   Begin Label LeftOnly
      Caption = "Left only"
      Left = 120
      Top = 120
      Width = 1335
      Height = 375
   End
   Begin TextBox StretchH
      Text = "Stretches horizontally"
      Left = 1560
      Top = 120
      Width = 4200
      Height = 375
   End
   Begin CommandButton RightOnly
      Caption = "Right"
      Left = 5880
      Top = 120
      Width = 1200
      Height = 375
   End
   Begin Label TopOnly
      Caption = "Top only"
      Left = 120
      Top = 600
      Width = 1335
      Height = 375
   End
   Begin ListBox StretchV
      Left = 120
      Top = 1080
      Width = 1335
      Height = 3240
      Item = "Stretches"
      Item = "vertically"
   End
   Begin CommandButton BottomOnly
      Caption = "Bottom"
      Left = 120
      Top = 4440
      Width = 1335
      Height = 375
   End
   Begin PictureBox Picture1
      Left = 1560
      Top = 600
      Width = 5520
      Height = 3840
      Begin TextBox Text2
         Text = "Stretches with the picture box"
         Left = 120
         Top = 120
         Width = 3960
         Height = 375
      End
      Begin CommandButton Go
         Caption = "Go"
         Left = 4200
         Top = 120
         Width = 1080
         Height = 375
      End
      Begin ListBox List2
         Left = 120
         Top = 600
         Width = 5160
         Height = 2520
         Item = "Stretches both ways"
         Item = "inside Picture1"
      End
      Begin Label Label2
         Caption = "Bottom only, inside Picture1"
         Left = 120
         Top = 3240
         Width = 3000
         Height = 375
      End
      Begin Tenbrace.Anchorel Anchorel2
         Left = 4560
         Top = 3240
         BindTo = Picture1
         BoundControls = "Text2;Go;List2;Label2;"
         BoundTop = "FFTF"
         BoundBottom = "FFTT"
         BoundRight = "TTTF"
         BoundLeft = "TFTF"
      End
   End
   Begin CommandButton Corner
      Caption = "Right + bottom"
      Left = 5280
      Top = 4560
      Width = 1800
      Height = 375
   End
   Begin Tenbrace.Anchorel Anchorel1
      Left = 1560
      Top = 4560
      BoundControls = "LeftOnly;TopOnly;RightOnly;BottomOnly;StretchH;StretchV;Picture1;Corner;"
      BoundTop = "FTFFFTTF"
      BoundBottom = "FFFTFTTT"
      BoundRight = "FFTFTFTT"
      BoundLeft = "TFFFTFTF"
   End
End
