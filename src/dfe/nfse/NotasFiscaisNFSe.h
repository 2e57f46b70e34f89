#pragma once
// The NFS-e engine's note list, beside the NF-e's list of the same name. Each NotaFiscal owns one
// RPS or issued note (TNFSe) with its layout writer and reader, and keeps the texts of its
// document: as generated or read, as signed, and the issued note as the provider sent it. The
// list signs its RPS and a batch, checks a batch against its schema, splits a text holding RPS or
// issued notes into notes and saves the RPS files ("<key>-rps.xml").
// Texts of documents are QByteArray: UTF-8 bytes under the UTF-8 declaration, as they travel; an
// issued note's XMLNFSe is kept byte for byte as received (its signature must still verify).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;

namespace zvnfs {

class TNFSe;
class TNFSeR;
class TNFSeW;
class TNotasFiscais;
class TZvNFSe;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais& lista);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFSe& NFSe() { return *m_nfse; }
    const TNFSe& NFSe() const { return *m_nfse; }

    // Writes the RPS in the layout of the city's provider (never raises for content: see
    // Alertas) and returns it; the signed text is emptied.
    QByteArray GerarXML();
    // Reads an RPS or an issued note into NFSe(); the text becomes XMLOriginal and the signed
    // text stays. False, with MsgLeitura, when the reader could not read it.
    bool LerXML(const QByteArray& xml);
    // Generates first when there is no text; saves XMLOriginal under the computed name or the
    // one given and remembers it in NomeArqRps.
    bool GravarXML(const QString& nomeArquivo = QString(), const QString& pathArquivo = QString());
    bool GravarStream(QIODevice& stream);
    // Mails the note's XML ("<key>-nfse.xml") and, with enviaPDF and a linked printer, its PDF
    // ("<key>-nfse.pdf" in the printer's PDF folder) through the engine's mail component.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     bool enviaPDF = true, const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     const QStringList* sReplyTo = nullptr);
    void Imprimir();
    void ImprimirPDF();
    bool VerificarAssinatura() const { return true; }
    // No business rule applies to an RPS here: empties ErroRegrasdeNegocios and gives true.
    bool ValidarRegrasdeNegocios();

    // Generates and, when assina, signs the RPS as the provider's settings name it; the signature's
    // values go into NFSe().signature; saved when the settings ask for it.
    // nameSpacesLote: the namespace declarations in scope around the RPS in the batch it will be
    // sent in (" xmlns:ns3=\"...\""). Canonical XML takes every namespace in scope into the signed
    // digest, so an RPS signed alone no longer verifies inside a batch that declares more; signed
    // with them, it verifies there (and no longer alone). Empty: signed as it stands.
    void AssinarRps(bool assina, const QString& nameSpacesLote = QString());
    // São Paulo city: the signed hash text of the RPS into NFSe().Assinatura.
    void GerarAssinaturaSP();

    // "<key>-rps.xml"; an empty key raises "ID Inválido. Impossível Salvar XML".
    QString NomeArquivoRps() const;
    // The RPS folder for the note's date (or now) and issuer, with a trailing separator.
    QString PastaArquivoRps() const;
    // The name given (or the computed one) behind the folder given (or the computed one).
    QString CaminhoArquivoRps(const QString& nomeArquivo = QString(), const QString& pathArquivo = QString()) const;

    const QByteArray& XML() const { return m_xmlOriginal; }
    void SetXML(const QByteArray& xml) { LerXML(xml); }
    const QByteArray& XMLOriginal() const { return m_xmlOriginal; }
    // A text holding a signature is the signed text as well; any other empties the signed one.
    void SetXMLOriginal(const QByteArray& xml);
    const QByteArray& XMLAssinado() const { return m_xmlAssinado; }
    void SetXMLAssinado(const QByteArray& xml) { m_xmlAssinado = xml; }
    // The issued note as the provider sent it (set by the operations).
    const QByteArray& XMLNFSe() const { return m_xmlNFSe; }
    void SetXMLNFSe(const QByteArray& xml) { m_xmlNFSe = xml; }

    const QString& Alertas() const { return m_alertas; }
    const QString& ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }
    // Why the last LerXML gave false.
    const QString& MsgLeitura() const { return m_msgLeitura; }
    const QString& NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString& nome) { m_nomeArq = nome; }
    const QString& NomeArqRps() const { return m_nomeArqRps; }
    void SetNomeArqRps(const QString& nome) { m_nomeArqRps = nome; }

    // Set by the operations when the provider accepted the note.
    bool Confirmada = false;
    bool Processada() const { return true; }
    QString Msg() const { return {}; }

private:
    TZvNFSe& componente() const;

    TNotasFiscais& m_lista;
    std::unique_ptr<TNFSe> m_nfse;
    std::unique_ptr<TNFSeW> m_nfseW;
    std::unique_ptr<TNFSeR> m_nfseR;
    QByteArray m_xmlOriginal;
    QByteArray m_xmlAssinado;
    QByteArray m_xmlCopiaVerificavel; // what is saved: the signed RPS with the declarations its digest took in
    QByteArray m_xmlNFSe;
    QString m_alertas;
    QString m_erroRegrasdeNegocios;
    QString m_msgLeitura;
    QString m_nomeArq;
    QString m_nomeArqRps;
};

class TNotasFiscais {
public:
    // The owner must be the NFS-e engine: "AOwner deve ser do tipo TZvNFSe" otherwise.
    explicit TNotasFiscais(TZvNFSe* owner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TZvNFSe& ZvNFSe() const { return *m_zvNFSe; }
    QString GetNamePath() const { return QStringLiteral("NotaFiscal"); }

    NotaFiscal& Add();
    NotaFiscal& Insert(int index);
    // Raises EZvNFSeException for an index out of range.
    NotaFiscal& GetItem(int index);
    NotaFiscal& operator[](int index) { return GetItem(index); }
    int Count() const { return static_cast<int>(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    // The batch number the validation messages name.
    QString NumeroLote;
    bool Transacao = true;

    // Every note in order: São Paulo city's hash text first, then AssinarRps.
    void Assinar(bool assina, const QString& nameSpacesLote = QString());
    // The batch declarations of the last Assinar (empty: signed alone).
    const QString& NameSpacesAssinatura() const { return m_nameSpacesAssinatura; }
    // The batch under the UTF-8 declaration (XMLLoteOriginal) and, when assina, signed
    // (XMLLoteAssinado), as it stands where `declaracoesEnvelope` are in scope (the namespaces
    // an envelope declares around an inline batch); returns the text that goes on.
    QByteArray AssinarLote(const QByteArray& xmlLote, const QString& docElemento, const QString& infElemento,
                           bool assina, const QString& signatureNode = QString(),
                           const QString& selectionNamespaces = QString(), const QString& idSignature = QString(),
                           const QString& declaracoesEnvelope = QString());
    // The batch against the schema file; on failure raises "Falha na validação dos dados do lote: "
    // with the batch number and the alerts (and the validator's text with ExibirErroSchema).
    void ValidarLote(const QByteArray& xmlLote, const QString& nomeArqSchema);
    void GerarNFSe();
    void Imprimir();
    void ImprimirPDF();
    bool VerificarAssinatura(QString& erros) const;
    bool ValidarRegrasdeNegocios(QString& erros);

    // A text of RPS or issued notes split into notes (Add + LerXML each); true when the list then
    // holds a note. With gerarNFSe each RPS is written again by its layout writer. A piece the
    // reader cannot read takes back every note of this load and gives false (MsgLeitura).
    bool LoadFromString(const QByteArray& xml, bool gerarNFSe = false);
    bool LoadFromFile(const QString& caminhoArquivo, bool gerarNFSe = false);
    bool LoadFromStream(QIODevice& stream, bool gerarNFSe = false);
    // Each note's RPS file under the folder and name of the path (computed parts when empty).
    bool GravarXML(const QString& pathNomeArquivo = QString());

    const QByteArray& XMLLoteOriginal() const { return m_xmlLoteOriginal; }
    const QByteArray& XMLLoteAssinado() const { return m_xmlLoteAssinado; }
    const QString& ErroValidacao() const { return m_erroValidacao; }
    const QString& ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    // The writers' alerts of the notes at the last Assinar or GerarNFSe, one note's after another.
    const QString& Alertas() const { return m_alertas; }
    // Why the last load gave false (a piece the reader could not read: none of that load's notes stay).
    const QString& MsgLeitura() const { return m_msgLeitura; }

private:
    void verificarDANFSE() const;
    void juntarAlertas();

    TZvNFSe* m_zvNFSe;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
    QByteArray m_xmlLoteOriginal;
    QByteArray m_xmlLoteAssinado;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_nameSpacesAssinatura;
    QString m_alertas;
    QString m_msgLeitura;
};

} // namespace zvnfs
