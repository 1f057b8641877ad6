// The two basis-set options dialogs.
