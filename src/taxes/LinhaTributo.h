#pragma once
// One row of tax settings, as the small settings windows edit it (PIS and COFINS of products and
// of services, IPI, the ICMS of NFC-e and SAT, fuel data): either the one standard row of a table,
// which applies to every item, or the row of one item (a product's CM_COD_EST, a service's
// CM_COD_SV), of which a table holds at most one.
//
// Abre reads the row; with none it starts a new one with the defaults (Padroes). The row is then
// pending (in edit or insert) until Salva stores it or Cancela drops it. Salva, in this order,
// refusing with its notice (caption "Aviso", information icon) and keeping the row pending:
//   1. an item's row without its item (the window opened with no item saved, or, where the
//      definition names the item's register, an item no longer in it): sSemItem;
//   2. the hook Verifica: the window's own checks and defaults, a refusal text or empty to go on
//      (RecusaNoCampo names the field for the focus);
//   3. each value against its column (database/Colunas.h), naming the field by its caption; a
//      number typed as text ("12,5") is kept as the number read;
//   4. the write, with its commit, as one unit of work: the stored row is updated; a new row is
//      inserted, unless another station stored the table's (or the product's) row meanwhile, which
//      is then updated instead, so there is never a second one (also when the other station's
//      insert was still open while this one tried: the item's unique index refuses it, and the
//      row committed meanwhile is updated); where the definition says so (sOutraEstacao), the new
//      row is refused with that notice instead, the other station's row left as it is. A key of
//      its own comes from
//      Incrementa (the duplicate-safe PostaIncrementa); one that is not above 0 gives "Não foi
//      possível salvar o registro. Tente novamente." and nothing is written.
// A refusal of the engine is thrown (TErroBanco), the unit rolled back and the row still pending.
//
// The rates are NUMERIC columns: compared as the decimal the column keeps (AbaixoDeZero), never as
// doubles; a rate left empty is stored empty (null).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;

struct TDefLinhaTributo {
    QString sTabela;
    QString sChave;            // integer key drawn on insert; empty for a table without one of its own
    bool bPorProduto = false;  // the row of the item (sColunaItem); else the table's first row
    QStringList campos;        // the columns edited (the item's column and the key aside)
    QHash<QString, QString> rotulos{}; // the caption of a field in the notices about its value
    QString sColunaItem = QStringLiteral("CM_COD_EST"); // the item's column of a per-item table
    QString sTabelaItem{};     // the register the item must be in (by sColunaItem); empty: not asked
    QString sSemItem = QString::fromUtf8("Cadastre um produto antes de utilizar essa função.");
    QString sOutraEstacao{};   // refuses a new row another station stored meanwhile; empty: updates it
};

class TLinhaTributo {
public:
    TLinhaTributo(TDMPrincipal& principal, TDefLinhaTributo def);

    TDMPrincipal& Principal() { return m_p; }
    const TDefLinhaTributo& Definicao() const { return m_def; }

    std::function<void(TLinhaTributo&)> Padroes;        // the values of a new row
    std::function<QString(TLinhaTributo&)> Verifica;   // a refusal text, empty to go on
    void RecusaNoCampo(const QString& campo) { m_campoRecusado = campo; }
    QString CampoRecusado() const { return m_campoRecusado; }

    // The row of the item (per-item tables; ignored otherwise), or the new one.
    void Abre(int iCodEst = 0);
    // The row of that key instead (a window told which row to edit); a new row for the product when
    // there is no such row.
    void AbrePelaChave(int iChave, int iCodEst);

    int CodEst() const { return m_iCodEst; }
    bool Nova() const { return m_bNova; }
    bool Pendente() const { return m_bPendente; }
    bool Modificada() const { return m_bModificada; }
    int Chave() const { return m_iChave; } // the stored row's own key, -1 for none

    QVariant Valor(const QString& campo) const { return m_valores.value(campo.toUpper()); }
    // The value as text, "" for null (a null number would read "0").
    QString Texto(const QString& campo) const;
    void DefineValor(const QString& campo, const QVariant& valor);

    bool Salva();    // true once the row is stored (nothing pending)
    void Cancela();  // drops the change; nothing pending

    // Whether the value, as the column of the table keeps it (rounded to its decimals), is below 0;
    // an empty value or a text that is no number is not.
    bool AbaixoDeZero(const QString& campo) const;

private:
    enum class TGravacao { Gravou, SemChave, OutraEstacao };
    void leLinha(const QString& sql, const QVariantList& valores);
    bool existeItem();
    TGravacao grava(); // nothing written unless Gravou
    // The stored row the save goes to: its key (or the item's, or the table's one row without a
    // key of its own) as read now, inside the save's unit; false when there is none yet.
    bool achaGravada(int& iChave);
    bool altera(int iChave);
    bool insere();

    TDMPrincipal& m_p;
    TDefLinhaTributo m_def;
    QVariantMap m_valores;  // by column, upper case
    int m_iCodEst = 0;
    int m_iChave = -1;
    bool m_bNova = true;
    bool m_bPendente = false;
    bool m_bModificada = false;
    QString m_campoRecusado;
};
