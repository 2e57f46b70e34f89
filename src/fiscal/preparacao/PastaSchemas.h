#pragma once
// The schema files the NF-e validation needs, shipped inside the program and put in the
// installation's Schemas folder when they are missing there.
class IMensagens;

// True when files are missing and could not be put in place (the caller's notice follows).
bool PastaSchemas(IMensagens& msg);
