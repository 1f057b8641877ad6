// Drawing window, curve evaluation and the range dialog.
