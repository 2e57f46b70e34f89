#pragma once
// The Daruma and Bematech roll printers as the NFC-e receipt reaches them. Their drivers belong
// to the cash, a layer above the emission module, so the cash fills these makers when the
// library loads (fiscal/nfe/emissao/ImpressorasNFCeDrivers.cpp) and the receipt asks them for a driver per receipt.
// Without a maker (a program built without the cash) there is no driver and the receipt says so.
#include <QString>

#include <functional>
#include <memory>

namespace ImpressorasNFCe {

// The Daruma driver of one receipt.
class IDaruma {
public:
    virtual ~IDaruma() = default;
    // Whether the printer answers (network mode, DarumaRede.ini: always).
    virtual bool ComunicacaoOK() = 0;
    // One block of text with the maker's markup; false when the printer did not take it.
    virtual bool ImprimeTexto(const QString& sTexto) = 0;
    // Ends the receipt and lets the port go; throws TErroImpressora when a network spool file
    // cannot be written.
    virtual void Fecha() = 0;
    // Why the last call failed.
    virtual QString Erro() const = 0;
};

// One Bematech configuration (a TAB_CFG_IMP_MP row) as the driver takes it.
struct TConfigBematech {
    QString sPorta;
    int iModelImp = 7;
    int iMilimetrosPapel = 76;
    int iLrgBarras = 1;
    int iAlturaBarras = 162;
    int iPosCaracteresBarras = 2;
    int iFonte = 0;
    int iMargem = 5;
    int iModeloBarra = 0;
    int iPulaLinhas = 0;
};

// The Bematech driver of one receipt, made with its configuration.
class IBematech {
public:
    virtual ~IBematech() = default;
    virtual bool AbreComunicacao() = 0;
    virtual void ImprimeReco(const QString& sTexto) = 0;
    virtual void ImprimeQRCode(const QString& sTexto, int i1, int i2, int i3, int i4, int i5) = 0;
    virtual void ImprimirBitmap(const QString& sArquivo) = 0;
    // Feeds, cuts and closes the port; network mode writes the spool file (TErroImpressora when
    // it cannot).
    virtual void Guilhotina(int iLinhas) = 0;
    // Whether the last call succeeded, and why not.
    virtual bool Ok() const = 0;
    virtual QString Erro() const = 0;
};

using TFabricaDaruma = std::function<std::unique_ptr<IDaruma>()>;
using TFabricaBematech = std::function<std::unique_ptr<IBematech>(const TConfigBematech&)>;

// Set once at load by the cash; an empty maker takes the previous one away.
void RegistraDaruma(TFabricaDaruma fabrica);
void RegistraBematech(TFabricaBematech fabrica);
// A new driver, or null when no maker was registered.
std::unique_ptr<IDaruma> CriaDaruma();
std::unique_ptr<IBematech> CriaBematech(const TConfigBematech& cfg);

// Milliseconds before the second attempt to open a Bematech printer that did not answer.
inline int EsperaNovaTentativa = 1000;

} // namespace ImpressorasNFCe
