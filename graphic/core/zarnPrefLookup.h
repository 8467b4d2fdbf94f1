// The two preference lookups every part construction runs against the
// preferences module's service: the layer name and 2D display switch, and
// the three flags of the extended set. Each makes its own client and
// releases what it obtained; without the service the defaults stand.
#pragma once

// Module layer name := "0", 2D display := 2, then the answers of IPrefer3.
void readGraphicPrefs();
// The three flags := 1, 0, 0, then the answers of IPrefer8.
void readExtraPrefs();
