VERSION 5.00
Begin VB.Form F
   Begin VB.PictureBox P
      ScaleMode = 0
      ScaleWidth = 0
      Begin VB.Label L
         Left = 5
      End
   End
End
