#include "customers/VeiculosSistema.h"

#include "customers/ConsultaVeiculos.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

using ConsultaVeiculos::Executa;

} // namespace

QString TVeiculosSistema::LimpaNome(const QString& sNome)
{
    return Texto::RemoveAcentos(sNome.trimmed()).toUpper();
}

void TVeiculosSistema::Filtra(QSqlQueryModel& modelo, const QString& sMontadora, const QString& sModelo, int iSemVersao)
{
    QString sql = s("SELECT M.CM_MONTADORA, O.CM_MODELO, R.CM_VERSAO, V.CM_COD_VEICULO, V.CM_COD_MONTADORA, "
                    "V.CM_COD_MODELO, V.CM_COD_VERSAO, V.CM_TIPO_VEICULO "
                    "FROM TAB_VEICULOS V "
                    "JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
                    "JOIN TAB_MODELO_VEICULO O ON O.CM_COD_MODELO = V.CM_COD_MODELO "
                    "JOIN TAB_VERSAO_VEICULO R ON R.CM_COD_VERSAO = V.CM_COD_VERSAO "
                    "WHERE 1 = 1");
    QVariantList valores;
    // The typed text is a pattern bound as a value: quotes are plain characters, never SQL. It
    // goes in a parameter of its own width, so a text longer than the column finds nothing
    // instead of failing with the engine's truncation error.
    if (!sMontadora.trimmed().isEmpty()) {
        sql += s(" AND M.CM_MONTADORA LIKE CAST(? AS VARCHAR(1000))");
        valores << sMontadora.trimmed().toUpper() + QLatin1Char('%');
    }
    if (!sModelo.trimmed().isEmpty()) {
        sql += s(" AND O.CM_MODELO LIKE CAST(? AS VARCHAR(1000))");
        valores << sModelo.trimmed().toUpper() + QLatin1Char('%');
    }
    if (iSemVersao != -1) {
        sql += s(" AND V.CM_COD_VERSAO <> ?");
        valores << iSemVersao;
    }
    sql += s(" ORDER BY M.CM_MONTADORA, O.CM_MODELO, R.CM_VERSAO");
    modelo.setQuery(Executa(m_p.DBAUTO(), sql, valores));
    if (modelo.lastError().isValid())
        throw TErroBanco(modelo.lastError());
    modelo.setHeaderData(colMontadora, Qt::Horizontal, s("Montadora"));
    modelo.setHeaderData(colModelo, Qt::Horizontal, s("Modelo"));
    modelo.setHeaderData(colVersao, Qt::Horizontal, s("Versão"));
}

TLinhaVeiculo TVeiculosSistema::Linha(const QSqlQueryModel& modelo, int iLinha)
{
    TLinhaVeiculo v;
    if (iLinha < 0 || iLinha >= modelo.rowCount())
        return v;
    const QSqlRecord r = modelo.record(iLinha);
    v.sMontadora = r.value(colMontadora).toString();
    v.sModelo = r.value(colModelo).toString();
    v.sVersao = r.value(colVersao).toString();
    v.iCodVeiculo = r.value(colCodVeiculo).toInt();
    v.iCodMontadora = r.value(colCodMontadora).toInt();
    v.iCodModelo = r.value(colCodModelo).toInt();
    v.iCodVersao = r.value(colCodVersao).toInt();
    v.sTipo = r.value(colTipo).toString();
    return v;
}

void TVeiculosSistema::FiltraPesquisa(QSqlQueryModel& modelo, const QString& sTexto)
{
    QString sql = s("SELECT M.CM_MONTADORA, O.CM_MODELO, M.CM_COD_MONTADORA, O.CM_COD_MODELO "
                    "FROM TAB_MODELO_VEICULO O "
                    "JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = O.CM_COD_MONTADORA "
                    "WHERE EXISTS (SELECT 1 FROM TAB_VEICULOS V WHERE V.CM_COD_MODELO = O.CM_COD_MODELO "
                    "AND V.CM_COD_MONTADORA = M.CM_COD_MONTADORA)");
    QVariantList valores;
    if (!sTexto.trimmed().isEmpty()) {
        sql += s(" AND O.CM_MODELO LIKE CAST(? AS VARCHAR(1000))");
        valores << QLatin1Char('%') + sTexto.trimmed().toUpper() + QLatin1Char('%');
    }
    sql += s(" ORDER BY M.CM_MONTADORA, O.CM_MODELO");
    modelo.setQuery(Executa(m_p.DBAUTO(), sql, valores));
    if (modelo.lastError().isValid())
        throw TErroBanco(modelo.lastError());
    modelo.setHeaderData(0, Qt::Horizontal, s("Montadora"));
    modelo.setHeaderData(1, Qt::Horizontal, s("Modelo"));
}

bool TVeiculosSistema::existe(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(m_p.DBAUTO(), sql, valores);
    return q.next();
}

bool TVeiculosSistema::TemMontadora(const QString& sNome)
{
    return CodigoMontadora(sNome) != -1;
}

bool TVeiculosSistema::TemModelo(int iCodMontadora, const QString& sNome)
{
    return CodigoModelo(iCodMontadora, sNome) != -1;
}

bool TVeiculosSistema::TemVersao(int iCodMontadora, int iCodModelo, const QString& sNome)
{
    return existe(s("SELECT FIRST 1 CM_COD_VERSAO FROM TAB_VERSAO_VEICULO "
                    "WHERE CM_COD_MONTADORA = ? AND CM_COD_MODELO = ? AND CM_VERSAO = CAST(? AS VARCHAR(1000))"),
                  {iCodMontadora, iCodModelo, sNome});
}

int TVeiculosSistema::CodigoMontadora(const QString& sNome)
{
    QSqlQuery q = Executa(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MONTADORA FROM TAB_MONTADORA WHERE CM_MONTADORA = CAST(? AS VARCHAR(1000)) "
                                          "ORDER BY CM_COD_MONTADORA"),
                          {sNome});
    return q.next() ? q.value(0).toInt() : -1;
}

int TVeiculosSistema::CodigoModelo(int iCodMontadora, const QString& sNome)
{
    QSqlQuery q = Executa(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MODELO FROM TAB_MODELO_VEICULO "
                                          "WHERE CM_COD_MONTADORA = ? AND CM_MODELO = CAST(? AS VARCHAR(1000)) ORDER BY CM_COD_MODELO"),
                          {iCodMontadora, sNome});
    return q.next() ? q.value(0).toInt() : -1;
}

QList<TItemCombo> TVeiculosSistema::lista(const QString& sql, const QVariantList& valores)
{
    QList<TItemCombo> r{{QString(), -1}};
    QSqlQuery q = Executa(m_p.DBAUTO(), sql, valores);
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toInt()});
    return r;
}

QList<TItemCombo> TVeiculosSistema::ListaMontadoras()
{
    return lista(s("SELECT CM_MONTADORA, CM_COD_MONTADORA FROM TAB_MONTADORA ORDER BY CM_MONTADORA"), {});
}

QList<TItemCombo> TVeiculosSistema::ListaModelos(int iCodMontadora)
{
    return lista(s("SELECT CM_MODELO, CM_COD_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? ORDER BY CM_MODELO"),
                 {iCodMontadora});
}

int TVeiculosSistema::ContaUso(int iCodVersao, int iCodModelo)
{
    QSqlQuery q = Executa(m_p.DBAUTO(),
                          s("SELECT (SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_VERSAO = ?) "
                            "+ (SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_VERSAO = ?) "
                            "+ (SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_MODELO = ?) FROM RDB$DATABASE"),
                          {iCodVersao, iCodVersao, iCodModelo});
    return q.next() ? q.value(0).toInt() : 0;
}

void TVeiculosSistema::ApagaVeiculo(const TLinhaVeiculo& v)
{
    // A version may have vehicle rows of several kinds (a "CARRO" and a "GERAL" one). While
    // another kind's row is left, only this row goes: APAGAVEICULO would take the version from
    // under it and that vehicle would vanish from every list.
    if (ConsultaVeiculos::Conta(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VERSAO = ? AND CM_COD_VEICULO <> ?"),
                                {v.iCodVersao, v.iCodVeiculo})
        > 0) {
        Executa(m_p.DBAUTO(), s("DELETE FROM TAB_VEICULOS WHERE CM_COD_VEICULO = ?"), {v.iCodVeiculo});
        return;
    }
    Executa(m_p.DBAUTO(), s("EXECUTE PROCEDURE APAGAVEICULO(?, ?, ?, ?)"),
            {v.iCodVersao, v.iCodVeiculo, v.iCodModelo, v.iCodMontadora});
}
