#pragma once
// Free-text application lines of a product (TAB_APLICACAO_PROD) or of a kit (TAB_APLICACAO_KIT):
// one short text per vehicle family ("GOL", "CORSA 2006"), stored in upper case without accents,
// trimmed and never blank. The database's procedure APLICACAO joins a product's lines for lists.
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

namespace TextoAplicacao {

// Accents off, upper case, every line break dropped (nothing in its place), trimmed.
QString Limpa(const QString& sTexto);
// A pasted text in pieces, each cleaned, the empty ones dropped: at each occurrence of the
// separator (bLinhas false; taken as typed), or at each line (bLinhas true; a "[PULA LINHA]" in
// the text also splits).
QStringList Separa(const QString& sTexto, bool bLinhas, const QString& sSeparador);

struct TLinha {
    int iCodigo = 0;
    QString sDescricao;
};

// The lines of one owner.
class TLinhas {
public:
    TLinhas(TDMPrincipal& p, bool bKit, int iCodDono) : m_p(p), m_bKit(bKit), m_iDono(iCodDono) {}
    QList<TLinha> Lista() const;
    // Each refusal is a notice's text, empty when the line was written.
    // A new line typed in the edit: one line of text only.
    QString Insere(const QString& sTexto);
    // A line edited in place: one that still holds a line break must be split by "Ajustar".
    QString Altera(int iCodigo, const QString& sTexto);
    // False when the line was there no more.
    bool Apaga(int iCodigo);
    int ApagaTodas();
    // The pieces of "Adicionar Texto", in one unit of work; the lines written.
    int InsereVarias(const QStringList& pecas);
    // "Ajustar selecionada": the line iCodigo gives way to the memo's lines (cleaned, blanks
    // skipped), in one unit of work; nothing changes when no line is left. The lines written.
    int Ajusta(int iCodigo, const QStringList& linhas);
    QString Texto(int iCodigo) const;

private:
    QString tabela() const;
    QString chave() const;
    QString dono() const;
    void grava(const QString& sLimpo);

    TDMPrincipal& m_p;
    bool m_bKit;
    int m_iDono;
};

} // namespace TextoAplicacao
