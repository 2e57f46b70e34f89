#pragma once
// Data repairs run from the data-repair window TFrmManut, one job at a time. Each job is one
// transaction: all of its rows or none.
#include <QSqlDatabase>
#include <QString>

#include <functional>

class TManut {
public:
    explicit TManut(QSqlDatabase db) : m_db(std::move(db)) {}

    // Called with the rows done and the total as the job goes.
    using Progresso = std::function<void(int feitos, int total)>;

    // The printed numbers of the check-list items (CM_NUM_ORD of TAB_ITEM_CHK_LIST) made 1, 2,
    // 3 ... in key order. Returns the number of items; throws TErroBanco, with nothing changed,
    // when the engine refuses.
    int AjustaChkPer(const Progresso& progresso = {});
    // The product code the parts grids keep, after the setting CM_CMP_BUS changed: every order
    // or budget product line (with an order) and every sale item takes its product's CM_COD_AUT
    // ("LOJA") or CM_COD_FOR (any other value); a line whose product is gone keeps its code.
    // Returns the number of lines and items rewritten.
    int MudaCodPcOS(const Progresso& progresso = {});
    // A new key of a table, as the shared module's Incrementa draws it (below 1: none to be had).
    using Chave = std::function<int(const QString& sTabela, const QString& sCampo)>;
    // The sales quotes converted before the conversion left its mark (status "EFT"): each such
    // row gets its mark in TAB_CTR_EFT_VND once, a row marked already is left alone. Returns the
    // marks written; throws TErroBanco, with nothing written, when a key cannot be had or the
    // engine refuses.
    int CtrEftFinVnd(const Chave& chave, const Progresso& progresso = {});

    // The orders without a number (CM_NUM_OS null, whatever their kind), with their product and
    // service lines, payment controls, payments and defects; also the rows an older run left
    // marked -5. One unit of work. Returns the orders removed.
    int ApagaOsNula(const Progresso& progresso = {});
    // The orders ("OS") without a number that have no product and no service line. One unit of
    // work. Returns the orders removed.
    int OSSemNumero(const Progresso& progresso = {});
    // The net value of the sale items whose net differs from their total: the total less its
    // share of the sale's discount (the discount's rate over all the sale's items), 0 for an item
    // of no total; an item whose sale is gone stays. Only values that change are written. One
    // unit of work. Returns the items changed.
    int RecalcValLiqItemVnd(const Progresso& progresso = {});
    // The placeholder dates (on or before 31/12/1899) and the zeros of older rows, as the table of
    // the job gives them: today (the server's date), or empty. A table or column this database
    // does not have is skipped. One unit of work. Returns the rows changed.
    int Datas(const Progresso& progresso = {});

    // The engine's reading of the iPos-th field (from 1) of a ";"-separated line: "" where
    // Texto::PegaCSV gives "0" (a position below 1 or past the last field). The vehicle-version
    // repair tells the two apart.
    static QString PegaCSV(int iPos, const QString& sLinha);
    // The model of that maker whose name is the text (without accents, upper case), or -1.
    int TemModelo(const QString& sModelo, int iCodMontadora);
    // The version text of a customer vehicle named "MODEL VERSION..." that got a "0" for each
    // missing word of the version: those zeros taken off the version row. Nothing else changes.
    void AjustaVeiculo(const QString& sVeiculo, int iCodMontadora, int iCodVersao);
    // Every customer vehicle with a version code through AjustaVeiculo. One unit of work.
    // Returns the vehicles visited.
    int ZeroNaVersao(const Progresso& progresso = {});

private:
    QSqlDatabase m_db;
};
