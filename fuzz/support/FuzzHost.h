#pragma once

// The stand-in host of the fuzz targets, set up once per process: reset, with two layers ("スメトラ" and
// "Layer A"), so that attributes stored by name can be found again.
void SetUpFuzzHost();

// The same host afresh, for a target whose runs add to the host's state (elements, records).
void ResetFuzzHost();

// The add-on's built-in library (read once from Src/Resources) registered with the host as it stands now.
void LoadFuzzAddOnLibrary();

struct API_Elem_Head;

// The head of a line on the plan of the host set up once, which carries the element user data of the targets
// that read records from plan objects.
API_Elem_Head& FuzzCarrier();
