#pragma once
// While one lives, the engine writes the times of the document it builds, signs and checks with
// the issuing state's UTC offset (the states' own rule), never the computer's: an NFC-e's
// emission time is the state's clock, wherever the station's clock is set. The engine's setting
// (and the formatters' shared one) is given back when it goes.
#include "dfe/core/Estados.h"

class TZvNFe;

class TFusoEstadoNFCe {
public:
    explicit TFusoEstadoNFCe(TZvNFe& nfe);
    ~TFusoEstadoNFCe();
    TFusoEstadoNFCe(const TFusoEstadoNFCe&) = delete;
    TFusoEstadoNFCe& operator=(const TFusoEstadoNFCe&) = delete;

private:
    TZvNFe& m_nfe;
    zvAuxiliar::TTimeZoneConf m_antes, m_antesGlobal;
};
