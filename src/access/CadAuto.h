#pragma once
// The company register: the shop's own row of TAB_CAD_AUT (legal data, address, contacts, tax
// regime), its checks before a save, the e-mail defaults proposed from the address, the header
// choice CM_USA_CAB of the settings row, and the company's SMTP password, kept encrypted.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDMPrincipal;

// The shop's one-row tables (the company, the header composition): the columns are updated in
// the row of that key, or inserted under a new key from Incrementa when there is none or it went
// meanwhile; chave then holds the new key. Database errors raise TErroBanco.
using TValoresLinha = QList<QPair<QString, QVariant>>;
void GravaLinhaUnica(TDMPrincipal& principal, const QString& sTabela, const QString& sChave, int& chave,
                     const TValoresLinha& valores);

class TCadAuto {
public:
    explicit TCadAuto(TDMPrincipal& principal) : m_p(principal) {}

    // The columns the register edits: the boxes of the window and the SMTP settings proposed
    // from the e-mail address.
    static const QStringList& Colunas();
    // "" (none), the 27 states in alphabetical order, then "EX" (abroad).
    static const QStringList& UFs();
    // The state's IBGE code, the first two digits of its municipalities' codes; 0 for none.
    static int CodigoIBGEUF(const QString& uf);
    struct TRegime {
        int codigo;
        QString texto;
    };
    static const QList<TRegime>& Regimes();
    struct TPais {
        QString codigo; // CM_COD_IBGE
        QString nome;
    };
    QList<TPais> Paises();

    // Reads the first company row; without one, the first save inserts it.
    void Abre();
    QString Campo(const QString& coluna) const { return m_atual.value(coluna); }
    // Sets a column as typed: the e-mail and the site are kept in lower case, the municipality in
    // upper case, the CEP without its hyphen.
    void DefineCampo(const QString& coluna, const QString& valor);
    bool Modificado() const { return m_atual != m_gravado; }
    // The checks, the country's name, then the row; false with the notice given when a check
    // refuses it or the database does (the row stays pending).
    bool Salva();
    void Descarta() { m_atual = m_gravado; }
    // What the main window's trade-name label shows after a save.
    QString TextoFantasia() const;

    // Leaving the e-mail box: SMTP server and port (and the authentication flag) proposed from
    // the address and saved at once; the SMTP user, when empty, becomes the address (pending).
    // True when the row was saved.
    bool PadroesEmail();

    // The header the documents print, "AUTO" or "MONT" (read by TCabecalhoAutomatico::UsaCab),
    // saved and committed at once.
    bool GravaUsaCab(const QString& sUsa);

    // The company's SMTP password: stored encrypted with the installation's key and given in
    // clear only to the mail sender. A password left in clear by an older version is encrypted
    // the first time it is read. False when it is longer than the 30 characters kept.
    bool GravaSenhaMail(const QString& senha);
    QString SenhaMail();

    // "Enviar cad. p/ e-mail": pending changes are saved, then the company sheet is written as
    // FICHA_.PDF in this PC's PDFTEMP folder. Its path, or empty when the row could not be saved
    // or the sheet not made ("Não foi possível gerar o PDF.").
    QString GeraFichaPDF();

    // "Enviar para Zavor": the question and the legal-name check, then the record's text with
    // the installation's login unscrambled. Empty when refused.
    QString TextoEnvioZavor(const QString& sNomeExe);

private:
    bool confere();
    TDMPrincipal& m_p;
    int m_chave = -1;
    QHash<QString, QString> m_gravado;
    QHash<QString, QString> m_atual;
};
