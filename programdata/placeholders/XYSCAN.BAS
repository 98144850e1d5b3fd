XYSCAN.BAS: placeholder for the suite's stage scan script, copied into UserData on the first run when present. The search utility never reads it.
