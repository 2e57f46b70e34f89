#pragma once
// The older NF-e emitter object ("Emissor NFE Zavor", never shown) with an engine of its own,
// kept for three operations of the control lists: the key of a document found from its batch
// receipt, a stored NF-e sent again as its batch for a new receipt, and the key of a stored XML.
// One instance at a time, in FrmModuloNFE, made on first use and kept.
#include <QObject>
#include <QString>

#include <memory>

class IMensagens;
class QTemporaryDir;
class TDMPrincipal;
class TZvNFe;
class VEZEzUZaVOVOROvazOR;

class TFrmModuloNFE : public QObject {
    Q_OBJECT
public:
    TFrmModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent = nullptr);
    ~TFrmModuloNFE() override;

    TZvNFe& ZvNFe1() const { return *m_nfe; }

    // The settings applied to the engine (certificate, emission type, state, environment, proxy,
    // DANFE orientation and logo).
    void LerConfiguracao();

    // The key of the authorised document of that receipt (44 digits), or empty after the notice of
    // any other outcome.
    QString DescobreChave(const QString& sNumRecibo);
    // The receipt consult of DescobreChave: "AUTORIZADO" (sChaveNFE set), "WAIT",
    // "NAOLOCALIZADO", "FAIL", "CORRIGIR", "DUPLICIDADE", "DENEGADO".
    QString ConsultaLote(const QString& sNumRecibo);
    // Document iCodDanfe's stored NF-e sent again under its batch row's CM_ID_LOTE: its key
    // consulted first (nothing goes twice), the new receipt written into CM_NUM_RCB. Always empty.
    QString ProtocoloAutorizacao(int iCodDanfe);
    // The key of document iCodDanfe's stored XML; empty when it holds none.
    QString DevolveChaveNFE(int iCodDanfe);

    bool bPesqChave = false;
    QString sStatusConsLote;
    QString sChaveNFE;
    bool bPesqRecibo = false;
    QString sNumRecibo;

private:
    TDMPrincipal& m_principal;
    IMensagens& m_mensagens;
    std::unique_ptr<TZvNFe> m_nfe;
    std::unique_ptr<VEZEzUZaVOVOROvazOR> m_danfe; // the engine's DANFE printer
    std::unique_ptr<QTemporaryDir> m_temp;        // this emitter's own scratch files
};

// The one emitter of the process (null when none); made on first use, kept until released.
extern TFrmModuloNFE* FrmModuloNFE;
TFrmModuloNFE& ModuloNFELegado(TDMPrincipal& principal, IMensagens& mensagens);
void LiberaModuloNFELegado();
