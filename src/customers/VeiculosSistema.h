#pragma once
// The system vehicle table: makers, models of a maker, versions of a model and one vehicle row
// per version and kind (TAB_MONTADORA, TAB_MODELO_VEICULO, TAB_VERSAO_VEICULO, TAB_VEICULOS).
// The tables are linked by code only; the rules that keep names unique per level live here.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QSqlQueryModel;
class TDMPrincipal;

// One row of the register's list: a vehicle row with the names of its three levels.
struct TLinhaVeiculo {
    int iCodVeiculo = -1;
    int iCodMontadora = -1;
    int iCodModelo = -1;
    int iCodVersao = -1;
    QString sTipo;
    QString sMontadora;
    QString sModelo;
    QString sVersao;
};

// A combo entry: the name shown and the code it stands for; the first entry of a list is an
// empty name with code -1.
using TItemCombo = QPair<QString, int>;

class TVeiculosSistema {
public:
    explicit TVeiculosSistema(TDMPrincipal& principal) : m_p(principal) {}

    // Columns of the list model: the three names first (what the grid shows), then the codes.
    enum TColuna { colMontadora, colModelo, colVersao, colCodVeiculo, colCodMontadora, colCodModelo, colCodVersao, colTipo };

    // The register's list (inner joins: a vehicle row whose maker, model or version is gone does
    // not show), ordered by maker, model and version. Each filter, when not blank, keeps the names
    // that begin with it (upper-cased; its own % and _ work as wildcards). iSemVersao leaves that
    // version out (the merge's target list). Throws TErroBanco.
    void Filtra(QSqlQueryModel& modelo, const QString& sMontadora, const QString& sModelo, int iSemVersao = -1);
    static TLinhaVeiculo Linha(const QSqlQueryModel& modelo, int iLinha);

    // The maker and model pairs that have at least one vehicle row, whose model name contains the
    // text (blank: all), ordered by maker and model. Columns: maker, model, maker code, model code.
    void FiltraPesquisa(QSqlQueryModel& modelo, const QString& sTexto);

    // Exact-name lookups (names are compared as stored).
    bool TemMontadora(const QString& sNome);
    bool TemModelo(int iCodMontadora, const QString& sNome);
    bool TemVersao(int iCodMontadora, int iCodModelo, const QString& sNome);
    // The code of the maker, model or version of that exact name, -1 when there is none.
    int CodigoMontadora(const QString& sNome);
    int CodigoModelo(int iCodMontadora, const QString& sNome);

    // Combo lists, by name, each starting with ("", -1).
    QList<TItemCombo> ListaMontadoras();
    QList<TItemCombo> ListaModelos(int iCodMontadora);

    // How many things use the vehicle: customer vehicles of its version, applications of its
    // version and applications of its model. Applications that name only the maker do not count.
    int ContaUso(int iCodVersao, int iCodModelo);
    int ContaUso(const TLinhaVeiculo& v) { return ContaUso(v.iCodVersao, v.iCodModelo); }

    // APAGAVEICULO: the version and the vehicle row go, then the model and the maker when they are
    // left empty. When the version keeps a vehicle row of another kind, only this row goes.
    // Runs in the caller's unit of work when there is one; throws TErroBanco.
    void ApagaVeiculo(const TLinhaVeiculo& v);

    // A name as the table keeps it: without accents, upper case, blanks around removed.
    static QString LimpaNome(const QString& sNome);

private:
    bool existe(const QString& sql, const QVariantList& valores);
    QList<TItemCombo> lista(const QString& sql, const QVariantList& valores);

    TDMPrincipal& m_p;
};
