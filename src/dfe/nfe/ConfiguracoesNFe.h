#pragma once
// Settings of the NF-e engine: the generic engine settings with an NF-e general group (model,
// layout version, the NFC-e taxpayer security code and its QR code) and an NF-e files group (the
// folders of documents, voidings, events and downloads). The emission module fills them from its
// own configuration before each use; the engine reads them at the moment of every operation.
#include "dfe/componente/Configuracoes.h"
#include "dfe/core/EnumeracoesNFe.h"

#include <QDateTime>
#include <QString>

using zvConversaoNFe::TpcnModeloDF;
using zvConversaoNFe::TpcnVersaoDF;

class TGeralConfNFe : public TGeralConf {
public:
    explicit TGeralConfNFe(TConfiguracoes* conf) : TGeralConf(conf) {}
    void Assign(const TGeralConf& o) override;

    TpcnModeloDF ModeloDF() const { return m_modeloDF; }
    void SetModeloDF(TpcnModeloDF v); // also sets ModeloDFCodigo
    int ModeloDFCodigo() const { return m_modeloDFCodigo; }
    TpcnVersaoDF VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TpcnVersaoDF v) { m_versaoDF = v; }
    // Kept as six digits: "1" is stored as "000001", a text that is no number as "000000".
    const QString& IdCSC() const { return m_idCSC; }
    void SetIdCSC(const QString& v);
    // The taxpayer's own secret: a setting, stored trimmed, never built in.
    const QString& CSC() const { return m_csc; }
    void SetCSC(const QString& v);

    // On a situation consult that finds the document cancelled, regenerate its XML.
    bool AtualizarXMLCancelado = false;
    // Write the QR code into the NFC-e XML when signing.
    bool IncluirQRCodeXMLNFCe = true;

private:
    TpcnModeloDF m_modeloDF = TpcnModeloDF::moNFe;
    int m_modeloDFCodigo = 55;
    // Layout 4.00 is the one the tax authorities take.
    TpcnVersaoDF m_versaoDF = TpcnVersaoDF::ve400;
    QString m_idCSC, m_csc;
};

class TDownloadConfNFe {
public:
    void Assign(const TDownloadConfNFe& o)
    {
        PathDownload = o.PathDownload;
        SepararPorNome = o.SepararPorNome;
    }
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes* conf) : TArquivosConf(conf), m_confNFe(conf) {}
    void Assign(const TArquivosConf& o) override;

    // The folders, created when missing. Modelo 0 takes the component's model; 55 "NFe",
    // 65 "NFCe"; any other passes no literal.
    QString GetPathNFe(const QDateTime& data = QDateTime(), const QString& cnpj = QString(), int modelo = 0);
    QString GetPathInu(const QString& cnpj = QString());
    QString GetPathEvento(zvConversao::TpcnTpEvento tipoEvento, const QString& cnpj = QString(),
                          const QDateTime& data = QDateTime());
    // An empty PathDownload takes PathSalvar for good; with SepararPorNome the issuer's name (only
    // letters and digits) is a folder of its own.
    QString GetPathDownload(const QString& xNome = QString(), const QString& cnpj = QString(),
                            const QDateTime& data = QDateTime());

    // The date that selects the month and day folders is the document's issue date, not now.
    bool EmissaoPathNFe = false;
    // Save the event files the distribution service brings.
    bool SalvarEvento = false;
    // After a receipt or synchronous reply, save the NF-e file only when it was processed.
    bool SalvarApenasNFeProcessadas = false;
    QString PathNFe; // empty: PathSalvar
    QString PathInu;
    QString PathEvento;
    TDownloadConfNFe DownloadNFe;

private:
    TConfiguracoes* m_confNFe;
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
    // The base's Assign copies the four groups through their own (NF-e) Assign.
    explicit TConfiguracoesNFe(TZvDFe* owner) : TConfiguracoes(owner) {}

    TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CriarGeral() override;
    // The NF-e services ini: the embedded "ZvNFeServicos" and the file of the same name.
    std::unique_ptr<TWebServicesConf> CriarWebServices() override;
    std::unique_ptr<TArquivosConf> CriarArquivos() override;
};
