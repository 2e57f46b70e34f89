#include "taxes/TabelasUF.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "taxes/TributosIcms.h"

#include <QSqlQuery>

namespace {
const QString kTabelasUFRemovida = QString::fromUtf8("Esse estado não está mais na tabela: foi excluído em outro computador.");
}

// ---- FCP ---------------------------------------------------------------------------------------

TFcpPadrao::TFcpPadrao(TDMPrincipal& principal) : m_p(principal) {}

QStringList TFcpPadrao::UfsDaGrade(int iGrade)
{
    return TributosIcms::UFs().mid(iGrade * 9, 9);
}

void TFcpPadrao::Abre()
{
    for (int g = 0; g < kGrades; ++g)
        AbreGrade(g);
}

void TFcpPadrao::AbreGrade(int iGrade)
{
    const QStringList ufs = UfsDaGrade(iGrade);
    QStringList marcas;
    for (int i = 0; i < ufs.size(); ++i)
        marcas << QStringLiteral("?");
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_FCP, CM_UF, CM_FCP FROM TAB_FCP_UF WHERE CM_UF IN (%1) ORDER BY CM_UF")
                  .arg(marcas.join(QStringLiteral(", "))));
    for (const QString& uf : ufs)
        q.addBindValue(uf);
    Executa(q);
    QList<TLinha> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString().trimmed(), TributosIcms::TaxaTexto(q.value(2)), false});
    m_linhas[iGrade] = linhas;
}

void TFcpPadrao::Define(int iGrade, int iLinha, const QString& sFcp)
{
    if (iLinha < 0 || iLinha >= m_linhas[iGrade].size())
        return;
    TLinha& l = m_linhas[iGrade][iLinha];
    if (l.sFcp == sFcp)
        return;
    l.sFcp = sFcp;
    l.bAlterada = true;
}

bool TFcpPadrao::Pendente(int iGrade) const
{
    for (const TLinha& l : m_linhas[iGrade])
        if (l.bAlterada)
            return true;
    return false;
}

bool TFcpPadrao::AlgumPendente() const
{
    for (int g = 0; g < kGrades; ++g)
        if (Pendente(g))
            return true;
    return false;
}

bool TFcpPadrao::Salva(int iGrade)
{
    if (!Pendente(iGrade))
        return true;
    QList<QPair<int, qint64>> valores;
    for (const TLinha& l : m_linhas[iGrade]) {
        if (!l.bAlterada)
            continue;
        qint64 c = 0;
        // From 0 to 100 percent, compared on the exact hundredths the column keeps.
        if (!TributosIcms::LeTaxa(l.sFcp, c) || c > 10000) {
            m_p.Mensagens().Aviso(s("O valor digitado não é válido!"), kAviso);
            return false;
        }
        valores.append({l.iChave, c});
    }
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    for (const auto& v : valores) {
        if (ExecutaComando(db, QStringLiteral("UPDATE TAB_FCP_UF SET CM_FCP = ? WHERE CM_COD_FCP = ?"),
                           {TributosIcms::TaxaParaColuna(v.second), v.first}) != 1) {
            m_p.Mensagens().Aviso(kTabelasUFRemovida, kAviso);
            return false;
        }
    }
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([&] { AbreGrade(iGrade); }, m_p.Mensagens(), QStringLiteral("Os valores foram gravados."));
    return true;
}

void TFcpPadrao::Cancela(int iGrade)
{
    if (Pendente(iGrade))
        AbreGrade(iGrade);
}

// ---- interstate ICMS ---------------------------------------------------------------------------

TIcmsInterPadrao::TIcmsInterPadrao(TDMPrincipal& principal) : m_p(principal) {}

const QList<TIcmsInterPadrao::TOpcao>& TIcmsInterPadrao::Aliquotas()
{
    static const QList<TOpcao> o = {{s("4%"), 4}, {s("7%"), 7}, {s("12%"), 12}};
    return o;
}

const QList<TIcmsInterPadrao::TOpcao>& TIcmsInterPadrao::Partilhas()
{
    static const QList<TOpcao> o = {
        {s("40% em 2016"), 40}, {s("60% em 2017"), 60}, {s("80% em 2018"), 80}, {s("100% a partir de 2019"), 100}};
    return o;
}

void TIcmsInterPadrao::Abre()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_ICMS_INTER, CM_UF_DEST, CM_ALQ_ICMS_INTER, CM_PERC_PARTILHA_INTER "
                              "FROM TAB_ICMS_INTER ORDER BY CM_UF_DEST"));
    m_linhas.clear();
    while (q.next()) {
        TLinha l;
        l.iChave = q.value(0).toInt();
        l.sUF = q.value(1).toString().trimmed();
        l.aliquota = TCentavos::DeColuna(q.value(2)).Centavos();
        l.partilha = TCentavos::DeColuna(q.value(3)).Centavos();
        m_linhas.append(l);
    }
}

bool TIcmsInterPadrao::grava(int iLinha, const char* sColuna, int iValor, const QList<TOpcao>& opcoes)
{
    if (iLinha < 0 || iLinha >= m_linhas.size())
        return false;
    bool conhecido = false;
    for (const TOpcao& o : opcoes)
        conhecido = conhecido || o.iValor == iValor;
    if (!conhecido)
        return false;
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_ICMS_INTER SET %1 = ? WHERE CM_COD_ICMS_INTER = ?")
                                     .arg(QLatin1String(sColuna)),
                                 {iValor, m_linhas[iLinha].iChave});
    if (n != 1) {
        m_p.Mensagens().Aviso(kTabelasUFRemovida, kAviso);
        Abre();
        return false;
    }
    return true;
}

bool TIcmsInterPadrao::DefineAliquota(int iLinha, int iAliquota)
{
    if (!grava(iLinha, "CM_ALQ_ICMS_INTER", iAliquota, Aliquotas()))
        return false;
    m_linhas[iLinha].aliquota = TCentavos::DeReais(iAliquota).Centavos();
    return true;
}

bool TIcmsInterPadrao::DefinePartilha(int iLinha, int iPartilha)
{
    if (!grava(iLinha, "CM_PERC_PARTILHA_INTER", iPartilha, Partilhas()))
        return false;
    m_linhas[iLinha].partilha = TCentavos::DeReais(iPartilha).Centavos();
    return true;
}
