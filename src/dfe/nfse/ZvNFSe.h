#pragma once
// The NFS-e engine as the driver module sees it: the fiscal-document component with the NFS-e
// settings (the city's provider loaded from its files), its note list, its activity status with
// the change event, the key and public link of a note, which URL and version an operation has,
// and the checks every batch passes before it is signed or sent. The web-service operations
// (Enviar, the consults, CancelarNFSe ...) run through the operation holder, made by the
// operations' own unit on first use. A print component is linked by the caller, not owned.
#include "dfe/componente/DFeBase.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zvnfs {

class TConfiguracoesNFSe;
class TNFSe;
class TNotasFiscais;
class TWebServices;
class TZvNFSe;

// What the NFS-e engine raises for its own errors.
class EZvNFSeException : public EZvDFeException {
public:
    using EZvDFeException::EZvDFeException;
};

// The print interface a note printer implements. The program prints issued notes through its own
// report module, so nothing here prints: each operation raises its short name.
class TZvNFSeDANFSeClass {
public:
    TZvNFSeDANFSeClass() = default;
    virtual ~TZvNFSeDANFSeClass();
    TZvNFSeDANFSeClass(const TZvNFSeDANFSeClass&) = delete;
    TZvNFSeDANFSeClass& operator=(const TZvNFSeDANFSeClass&) = delete;

    TZvNFSe* ZvNFSe() const { return m_zvNFSe; }
    // Two-way: the old engine lets go of this printer, the new one takes it.
    void SetZvNFSe(TZvNFSe* engine);

    // Kept with a trailing separator when not blank; a blank value is ignored.
    const QString& PathPDF() const { return m_pathPDF; }
    void SetPathPDF(const QString& pasta);

    // The provider of the note being printed, set before each print call.
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;

    // A null note means every note of the engine's list.
    virtual void VisualizarDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSe(TNFSe* nfse = nullptr);
    virtual void ImprimirDANFSePDF(TNFSe* nfse = nullptr);

private:
    friend class TZvNFSe;
    TZvNFSe* m_zvNFSe = nullptr;
    QString m_pathPDF;
};

class TZvNFSe : public TZvDFe {
public:
    TZvNFSe();
    ~TZvNFSe() override;

    TConfiguracoesNFSe& Configuracoes();
    TNotasFiscais& NotasFiscais() { return *m_notasFiscais; }
    // The operation holder with the thirteen operations (made on first use, kept for the
    // component's life; defined with the operations).
    TWebServices& WebServices();

    // The linked printer, not owned; linking is two-way (see TZvNFSeDANFSeClass::SetZvNFSe).
    TZvNFSeDANFSeClass* DANFSE() const { return m_danfse; }
    void SetDANFSE(TZvNFSeDANFSeClass* danfse);

    TStatusZvNFSe Status() const { return m_status; }
    // Raises OnStatusChange when the status changes.
    void SetStatus(TStatusZvNFSe novo);

    QString GetAbout() const override { return QStringLiteral("ZvNFSe Ver: 2.0.0a"); }
    QString GetNomeModeloDFe() const override { return QStringLiteral("NFSe"); }
    QString GetNameSpaceURI() const override { return {}; }
    // The schema stem of the service's operation ("NFSe", "CancNFSe" ...), empty when unknown.
    QString NomeServicoToNomeSchema(const QString& nomeServico) const override;
    // The base's e-mail under the status stNFSeEmail (back to idle also when it fails).
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     QIODevice* streamNFSe = nullptr, const QString& nomeArq = QString(),
                     const QStringList* sReplyTo = nullptr) override;

    static bool cStatConfirmada(int valor);
    static bool cStatProcessado(int valor);
    static TSchemaNFSe IdentificaSchema(const QString& xml);
    // The schema file of an operation in the schemas folder; empty when the operation has none.
    QString GerarNomeArqSchema(TLayOutNFSe layOut, double versaoServico);

    using TZvDFe::LerServicoDeParams;
    using TZvDFe::LerVersaoDeParams;
    // The operation's URL for the configured environment, from the city's provider settings;
    // the version is left as it is.
    void LerServicoDeParams(TLayOutNFSe layOutServico, double& versao, QString& url);
    // The operation's version as "0.00" text.
    QString LerVersaoDeParams(TLayOutNFSe layOutServico);

    // The key a note's files are named by: number (of the note, else of its RPS) followed by the
    // RPS series; with Arquivos.NomeLongoNFSe the 37-character note key. Reduced to letters and
    // digits, so a reply value never makes a path ("../" gives nothing of itself).
    QString GerarChaveNFSe(const TNFSe* nfse) const;
    // The note's public page for the environment, with each substituted value percent-encoded;
    // empty when the provider has no link or the result is not an http or https address.
    QString LinkNFSe(qint64 numeroNFSe, const QString& codVerificacao, const QString& chaveAcesso = QString()) const;

    // The checks of a batch before anything is signed: no note raises semNotas, more than
    // maximo raises "ERRO: Conjunto de RPS transmitidos (máximo de N RPS) excedido. Quantidade
    // atual: " with the count (engine errors through GerarException).
    void VerificarQuantidadeNotas(int maximo, const QString& semNotas);

    // The web-service operations (defined with the operations): each checks the list, signs as
    // the provider asks, runs the holder's call and prints the confirmed notes when asked.
    bool Enviar(const QString& ALote, bool Imprimir = true);
    bool Enviar(int ALote, bool Imprimir = true);
    bool EnviarSincrono(const QString& ALote, bool Imprimir = true);
    bool EnviarSincrono(int ALote, bool Imprimir = true);
    bool GerarLote(const QString& ALote);
    bool GerarLote(int ALote);
    bool Gerar(int ARps, int ALote = 0, bool Imprimir = true);
    bool ConsultarSituacao(const QString& AProtocolo, const QString& ANumLote = QString());
    bool ConsultarLoteRps(const QString& ANumLote, const QString& AProtocolo);
    bool ConsultarNFSeporRps(const QString& ANumero, const QString& ASerie, const QString& ATipo);
    bool ConsultarNFSe(const QDateTime& ADataInicial, const QDateTime& ADataFinal,
                       const QString& ANumeroNFSe = QString(), int APagina = 1,
                       const QString& ACNPJTomador = QString(), const QString& AIMTomador = QString(),
                       const QString& ANomeInter = QString(), const QString& ACNPJInter = QString(),
                       const QString& AIMInter = QString(), const QString& ASerie = QString());
    bool CancelarNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe = QString(),
                      const QString& AMotivoCancelamento = QString());
    bool SubstituirNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                        const QString& AMotivoCancelamento = QString());

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    friend class TZvNFSeDANFSeClass;
    TStatusZvNFSe m_status = TStatusZvNFSe::stNFSeIdle;
    TZvNFSeDANFSeClass* m_danfse = nullptr;
    std::unique_ptr<TNotasFiscais> m_notasFiscais;
    // Made by WebServices(); a shared pointer so this unit needs no definition of the holder.
    // Freed before the note list its operations work on.
    std::shared_ptr<TWebServices> m_webServices;
};

// The size check of a data message: empty up to 512000 characters, else "Tamanho do XML de Dados
// superior a 500 Kbytes. Tamanho atual: " + the size in whole Kbytes + " Kbytes".
QString ErroTamanhoDadosMsg(qsizetype caracteres);

} // namespace zvnfs
