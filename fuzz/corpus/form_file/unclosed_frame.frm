Begin Form F
Begin Frame X
End
End
