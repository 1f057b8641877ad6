// Routines every engine carries.
