#pragma once
// The slip component's print and mail interface. A print component (a TDUDuRozideFCClass
// descendant) draws the component's titles and prints them or writes them as PDF or HTML; the
// base draws nothing, and the program prints its slips through its own report, so only a
// concrete descendant gives output. The mail component (TZvMail) is what EnviarEmail sends
// through: the program's own lies over its SMTP senders (slips/MailBoleto).
// Links: TDUDuRozide::setDUDuRozideFC and TDUDuRozideFCClass::setDUDuRozide are one two-way
// link (setting either side detaches both old partners); TDUDuRozide::setMAIL is one way. A
// linked object that is destroyed leaves no dangling link on the other side.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDUDuRozide;
class TZvTitulo;

enum class TZvBolLayOut { lPadrao, lCarne, lFatura, lPadraoEntrega };
enum class TDUDuRozideFCFiltro { fiNenhum, fiPDF, fiHTML };

class TZvMail {
public:
    TZvMail() = default;
    TZvMail(const TZvMail&) = delete;
    TZvMail& operator=(const TZvMail&) = delete;
    virtual ~TZvMail();

    virtual void Clear() = 0;
    virtual void AddAddress(const QString& sEndereco, const QString& sNome) = 0;
    virtual void setSubject(const QString& sAssunto) = 0;
    virtual void setBody(const QStringList& linhas) = 0;
    virtual void setAltBody(const QStringList& linhas) = 0;
    virtual void ClearAttachments() = 0;
    // The file under a name shown to the reader (its own file name when empty).
    virtual void AddAttachment(const QString& sArquivo, const QString& sNome = {}) = 0;
    virtual void AddCC(const QString& sEndereco, const QString& sNome) = 0;
    // A failure throws, and reaches EnviarEmail's caller as it is.
    virtual void Send() = 0;

private:
    friend class TDUDuRozide;
    std::vector<TDUDuRozide*> m_componentes; // those linked to it, unlinked when it goes
};

class TDUDuRozideFCClass {
public:
    TDUDuRozideFCClass() = default;
    TDUDuRozideFCClass(const TDUDuRozideFCClass&) = delete;
    TDUDuRozideFCClass& operator=(const TDUDuRozideFCClass&) = delete;
    virtual ~TDUDuRozideFCClass();

    QString About() const { return QStringLiteral("DUDuRozideFCClass"); }
    void setAbout(const QString&) {}
    TDUDuRozide* DUDuRozide() const { return m_boleto; }
    void setDUDuRozide(TDUDuRozide* b);

    TZvBolLayOut LayOut = TZvBolLayOut::lPadrao;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    TDUDuRozideFCFiltro Filtro = TDUDuRozideFCFiltro::fiNenhum;
    QString SoftwareHouse, PrinterName;
    // Supplies a bank's logo (the picture's bytes) instead of the logo folder.
    std::function<void(QByteArray& imagem, int iBanco)> OnObterLogo;

    // Empty reads as the program's folder followed by "Logos" (and keeps it); stored trimmed and
    // without a trailing separator.
    QString DirLogo();
    void setDirLogo(const QString& s);
    int NumCopias() const { return m_copias; }
    void setNumCopias(int n) { m_copias = n < 1 ? 1 : n; }
    // Trimmed; a name without a folder is in the program's folder.
    QString NomeArquivo() const;
    void setNomeArquivo(const QString& s) { m_arquivo = s; }
    // The logo of the linked component's bank: DirLogo, "/", its number in three digits, ".bmp".
    QString ArquivoLogo();

    // The checks every print makes: a linked component ("Componente não está associado a
    // DUDuRozide") with titles ("Lista de Boletos está vazia"). A descendant checks, then prints.
    virtual void Imprimir();
    // Imprimir into NomeArquivo (a folder gets "boleto.pdf" in it) under the PDF filter without
    // preview, set-up or printer; the four settings come back as they were, whatever happens.
    virtual void GerarPDF();
    // As GerarPDF, with the HTML filter and the name as it is.
    virtual void GerarHTML();
    // OnObterLogo when set; otherwise the bytes of ArquivoLogo when it exists.
    void CarregaLogo(QByteArray& imagem, int iBanco);

    // The folder of the running program.
    static QString PastaDoPrograma();

private:
    friend class TDUDuRozide;
    void gera(TDUDuRozideFCFiltro f);

    TDUDuRozide* m_boleto = nullptr;
    QString m_dirLogo, m_arquivo;
    int m_copias = 1;
};

namespace ImpressaoBoleto {
// The addresses of a "to" text: ";" separates them when there is one, else ","; a part opened
// by a double quote runs to its closing one; blanks after a separator are skipped.
QStringList Enderecos(const QString& sPara);
// The lines with every markup tag ("<" to the next ">") taken out.
QStringList SemMarcacao(const QStringList& linhas);
// "R$ 1.234,56".
QString Valor(double reais);
} // namespace ImpressaoBoleto
