#pragma once
// The fields of an NF-e line page, each bound to a column of the line shown (TAB_ITEM_DANFE).
//
// Mostra fills every field from the line (nothing is written); a field the user changes writes
// its column only when the value differs from the line's, after two checks in this order:
//   1. the document's edit guard (TPrepNFe::PodeEditar), asked as the line is put into edit: at
//      its first change since it was shown or last saved (so the guard keeps the regime and code
//      the line had before the edit); once refused, every field of the document stays read only,
//      so the guard's notice is shown once and not at each field;
//   2. the column (Colunas::Aceita, or the money editor's own reading of its column), whose
//      notice names the field by its caption.
// A refused change puts the line's value back in the field. An accepted one is written with
// TRegistroNFe::Define/DefineNumero (so it is rounded to the column's scale) and AoAlterar runs
// with the column: the page's owner recomputes and saves the line.
//
// The line is the document's own row: a window that reloads the document's lines must show the
// page the new row (Mostra), as the old one no longer exists.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TEditValor;
class TPrepNFe;
class TRegistroNFe;

class TCamposLinhaNFe {
public:
    explicit TCamposLinhaNFe(TPrepNFe& prep);

    // A field named after its column (objectName), with its caption for the notices.
    // A number of the column's own decimals, never negative; bMilhares groups thousands (amounts).
    TEditValor* Valor(QWidget* pai, const QString& sColuna, const QString& sRotulo, bool bMilhares);
    // A choice among fixed values (the item's data is what the column stores).
    QComboBox* Lista(QWidget* pai, const QString& sColuna, const QString& sRotulo,
                     const QList<QPair<QVariant, QString>>& itens);
    // A text of at most the column's length.
    QLineEdit* Texto(QWidget* pai, const QString& sColuna, const QString& sRotulo);
    // A box ticked when the column holds "S"; a click stores "S" or "N".
    QCheckBox* Marca(QWidget* pai, const QString& sColuna, const QString& sTexto);
    // What a column means (a code by its name), only shown, beside the field that takes the
    // column: read-only, named sNome, refreshed with the line.
    QLineEdit* Significado(QWidget* pai, const QString& sColuna, const QString& sNome, std::function<QString(const QVariant&)> texto);

    // Shows the line's values (nullptr: empty fields, disabled).
    void Mostra(TRegistroNFe* linha);
    TRegistroNFe* Linha() const { return m_linha; }
    // Whether the line may be changed now: the edit guard, asked as the line goes into edit (above).
    bool PodeAlterar();
    bool SomenteLeitura() const { return m_bRecusado; }
    // Writes a value to the line's column after the column check; false when refused (notice
    // shown). Runs AoAlterar when the value changed.
    bool Grava(const QString& sColuna, const QVariant& valor, const QString& sRotulo);
    // Fields of the page that are no column of their own (choices the page handles) follow the
    // read-only state too.
    void AdicionaControle(QWidget* w) { m_controles.push_back(w); }

    std::function<void(const QString& sColuna)> AoAlterar;

private:
    enum class TTipoCampo { Valor, Lista, Texto, Marca, Significado };
    struct TCampo {
        TTipoCampo tipo;
        QString sColuna;
        QString sRotulo;
        QWidget* w;
        std::function<QString(const QVariant&)> texto; // Significado's
    };
    void MostraCampo(const TCampo& c);
    void Confirma(const TCampo& c);
    void AplicaEstado();
    const TCampo* Campo(QWidget* w) const;

    TPrepNFe& m_prep;
    TRegistroNFe* m_linha = nullptr;
    int m_iCodDanfeRecusado = 0;
    bool m_bGuardaPerguntada = false;
    bool m_bRecusado = false;
    bool m_bMostrando = false;
    std::vector<TCampo> m_campos;
    std::vector<QWidget*> m_controles;
};
