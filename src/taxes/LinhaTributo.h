#pragma once
// One row of tax settings, as the small settings windows edit it (PIS and COFINS, IPI, the ICMS
// of NFC-e and SAT, fuel data): either the one standard row of a table, which applies to every
// product, or the row of one product (CM_COD_EST), of which a table holds at most one.
//
// Abre reads the row; with none it starts a new one with the defaults (Padroes). The row is then
// pending (in edit or insert) until Salva stores it or Cancela drops it. Salva, in this order,
// refusing with its notice (caption "Aviso", information icon) and keeping the row pending:
//   1. a product row without its product (the window opened with no product saved);
//   2. the hook Verifica: the window's own checks and defaults, a refusal text or empty to go on
//      (RecusaNoCampo names the field for the focus);
//   3. each value against its column (database/Colunas.h), naming the field by its caption; a
//      number typed as text ("12,5") is kept as the number read;
//   4. the write, with its commit, as one unit of work: the stored row is updated; a new row is
//      inserted, unless another station stored the table's (or the product's) row meanwhile, which
//      is then updated instead, so there is never a second one (also when the other station's
//      insert was still open while this one tried: the product's unique index refuses it, and the
//      row committed meanwhile is updated). A key of its own comes from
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
    bool bPorProduto = false;  // the row of CM_COD_EST = the product; else the table's first row
    QStringList campos;        // the columns edited (CM_COD_EST and the key aside)
    QHash<QString, QString> rotulos{}; // the caption of a field in the notices about its value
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

    // The row of the product (per-product tables; ignored otherwise), or the new one.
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
    void leLinha(const QString& sql, const QVariantList& valores);
    bool grava(); // false when no key could be had (nothing written)
    // The stored row the save goes to: its key (or the product's, or the table's one row without a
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
