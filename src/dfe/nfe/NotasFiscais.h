#pragma once
// The NF-e engine's list of documents. Each NotaFiscal owns one document model with its XML writer
// and reader, keeps the texts of its document (as generated or loaded, as signed) and the
// messages of its last checks, and performs every step of emission that does not talk to a web
// service: generate the XML or TXT, sign, validate against the schema, verify the signature,
// check the business rules, load, save, mail and print. The list repeats the steps over its
// entries and loads documents from files and texts.
// Texts of documents are QByteArray: UTF-8 bytes under the UTF-8 declaration, as they travel.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class TNFe;
class TNFeR;
class TNFeW;
class TNotasFiscais;
class TZvNFe;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais& lista);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFe& NFe() { return *m_nfe; }
    const TNFe& NFe() const { return *m_nfe; }

    // Writes the XML from the model (never raises for content: see Alertas) and returns it.
    QByteArray GerarXML();
    // Writes XML and TXT together and returns the TXT.
    QByteArray GerarTXT();
    // Signs with the component's certificate; an NFC-e then gets its QR code (infNFeSupl).
    void Assinar();
    // Schema validation of the signed document; false, with ErroValidacao and
    // ErroValidacaoCompleto filled, when it fails.
    bool Validar();
    // The signature check; false with ErroValidacao filled when it does not hold.
    bool VerificarAssinatura();
    bool ValidarRegrasdeNegocios();
    // Loads the document (NFe or nfeProc) into the model; the reader's errors propagate.
    bool LerXML(const QByteArray& xml);
    bool GravarXML(const QString& nomeArquivo = QString(), const QString& pathArquivo = QString());
    bool GravarTXT(const QString& nomeArquivo = QString(), const QString& pathArquivo = QString());
    bool GravarStream(QIODevice& stream);
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     bool enviaPDF = true, const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     const QStringList* sReplyTo = nullptr);
    void Imprimir();
    void ImprimirPDF();

    QString CalcularNomeArquivoCompleto(QString nomeArquivo = QString(), QString pathArquivo = QString());
    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo();

    const QByteArray& XML() const { return m_xmlOriginal; }
    void SetXML(const QByteArray& xml) { LerXML(xml); }
    const QByteArray& XMLOriginal() const { return m_xmlOriginal; }
    // Kept with the UTF-8 declaration; a text holding a signature is the signed text as well.
    void SetXMLOriginal(const QByteArray& xml);
    // Signs first when there is no signed text yet.
    const QByteArray& XMLAssinado();
    void SetXMLAssinado(const QByteArray& xml) { m_xmlAssinado = xml; }
    const QString& Alertas() const { return m_alertas; }
    const QString& ErroValidacao() const { return m_erroValidacao; }
    const QString& ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString& ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }
    const QString& NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString& nome) { m_nomeArq = nome; }

    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    QString Msg() const;
    // The 44 digits of the Id.
    QString NumID() const;

private:
    TZvNFe& componente() const;
    void gerar(bool comTXT);
    // The schema file the document is validated against.
    QString arquivoSchema() const;

    TNotasFiscais& m_lista;
    std::unique_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeW> m_nfeW;
    std::unique_ptr<TNFeR> m_nfeR;
    QByteArray m_xmlAssinado;
    QByteArray m_xmlOriginal;
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_erroRegrasdeNegocios;
    QString m_nomeArq;
};

class TNotasFiscais {
public:
    // The owner must be the NF-e component.
    explicit TNotasFiscais(TZvNFe* owner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TZvNFe& ZvNFe() const { return *m_zvNFe; }
    QString GetNamePath() const { return QStringLiteral("NotaFiscal"); }

    // A new empty document with the defaults of the settings.
    NotaFiscal& Add();
    NotaFiscal& Insert(int index);
    // Raises EZvNFeException for an index out of range.
    NotaFiscal& GetItem(int index);
    NotaFiscal& operator[](int index) { return GetItem(index); }
    int Count() const { return static_cast<int>(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    void GerarNFe();
    void Assinar();
    // Raises with the message of the first entry that fails (the full one with ExibirErroSchema).
    void Validar();
    bool VerificarAssinatura(QString& erros);
    bool ValidarRegrasdeNegocios(QString& erros);

    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF(const QString& sArquivo = QString());
    void ImprimirResumidoPDF();

    bool LoadFromFile(const QString& caminhoArquivo, bool gerarNFe = false);
    bool LoadFromStream(QIODevice& stream, bool gerarNFe = false);
    bool LoadFromString(const QByteArray& xml, bool gerarNFe = false);

    bool GravarXML(const QString& pathNomeArquivo = QString());
    bool GravarTXT(const QString& pathNomeArquivo = QString());

private:
    void verificarDANFE() const;
    TZvNFe* m_zvNFe;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};
