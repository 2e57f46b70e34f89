// The return-file benchmark program.
//   retorno_bench gera <folder> [receivables]   makes ZAVOR.CDB there: an Itaú agreement saved
//                                               through the settings' logic, its account, a customer,
//                                               invoices and the open slip receivables
//   retorno_bench mede <folder> [runs]          times the two measures
// Each settlement run reads a new file (its own number) of 1,000 receivables not settled yet. The
// first run of each measure warms the caches and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/RetornoItau.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "slips/ConfigBlt.h"
#include "receivables/CtrBlt.h"
#include "slips/Retorno.h"
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoRetornoMs = 2000, kAlvoListaMs = 200;
constexpr int kCliente = 900, kConta = 20, kPorArquivo = 1000, kPorFatura = 10;

QString nosso(int i) { return QString::number(i).rightJustified(8, QLatin1Char('0')); }

int gera(const QString& pasta, int recebiveis)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    QSqlDatabase db = dm->DBAUTO();
    {
        TUnitOfWork uow(db);
        Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'ITAU CC', 'ITAU CC', 'N')"),
                      {kConta});
        Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI) VALUES (?, 'JOSÉ DA SILVA', 'True', "
                                         "'111.444.777-35')"),
                      {kCliente});
        QSqlQuery fat(db), pgt(db);
        fat.prepare(QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                                   "CM_TOT_TAL) VALUES (?, ?, ?, 'RC', 1000, 0, 0, 1000)"));
        pgt.prepare(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                                   "CM_BAX_PGT, CM_LAN_FLX, CM_NOS_NUM, CM_BCO_BLT, CM_COD_BCO, CM_PAR_CEL) "
                                   "VALUES (?, ?, ?, 'BLT', 100, CURRENT_TIMESTAMP, CURRENT_DATE, 'N', 'S', ?, '341', ?, '1/10')"));
        for (int i = 1; i <= recebiveis; ++i) {
            const int f = (i - 1) / kPorFatura + 1;
            if ((i - 1) % kPorFatura == 0) {
                fat.addBindValue(f);
                fat.addBindValue(f);
                fat.addBindValue(kCliente);
                if (!fat.exec())
                    throw std::runtime_error("invoice refused");
            }
            pgt.addBindValue(i);
            pgt.addBindValue(kCliente);
            pgt.addBindValue(f);
            pgt.addBindValue(nosso(i));
            pgt.addBindValue(kConta);
            if (!pgt.exec())
                throw std::runtime_error("receivable refused");
        }
        uow.Confirma();
    }
    TConfigBLT c(*dm);
    Boletos::TLinha cfg = c.Novo();
    const QList<QPair<const char*, QVariant>> campos = {
        {"CM_NOM_CFG", QStringLiteral("ITAU")},    {"CM_ESP_CIE", QStringLiteral("DM")},        {"CM_NUM_CRT", QStringLiteral("109")},
        {"CM_COD_BCO", QStringLiteral("341")},     {"CM_AGC_BCO", QStringLiteral("0057")},      {"CM_DIG_AGC", QStringLiteral("1")},
        {"CM_CTA_COR", QStringLiteral("12345")},   {"CM_DIG_CTA", QStringLiteral("7")},         {"CM_RAZ_SOC", QStringLiteral("OFICINA")},
        {"CM_CNPJ", QStringLiteral("11222333000181")}, {"CM_END", QStringLiteral("RUA B")},    {"CM_NUM_END", QStringLiteral("1")},
        {"CM_BAI", QStringLiteral("CENTRO")},      {"CM_CID", QStringLiteral("SAO PAULO")},     {"CM_UF", QStringLiteral("SP")},
        {"CM_CEP", QStringLiteral("01000000")},    {"CM_COD_BCO_CTA", kConta},                  {"CM_BLT_REG", QStringLiteral("S")}};
    for (const auto& [k, v] : campos)
        cfg.insert(QString::fromLatin1(k), v);
    QString campo;
    if (c.Salva(cfg, campo) <= 0)
        throw std::runtime_error(("agreement refused: " + Ditas(msg)).toStdString());
    saida << recebiveis << " open slip receivables of 100,00, one Itaú agreement" << Qt::endl;
    return 0;
}

// The file of run `numero`: its 1,000 receivables from `primeiro` on, written as Itaú writes it
// (the agreement's agency, account and wallet), a third of them paid with interest; the trailer's
// simple collection holds the receivables still open after them.
QString arquivo(const QString& pasta, int numero, int primeiro, int total)
{
    QList<bench_retorno::TTituloItau> titulos;
    for (int i = 0; i < kPorArquivo; ++i)
        titulos << bench_retorno::TTituloItau{nosso(primeiro + i), 10000, 150, i % 3 == 0 ? 10100 : 9850, QDate(2024, 6, 15)};
    const int iEmCobranca = std::max(0, total - (primeiro + kPorArquivo - 1));
    const QString caminho = pasta + QStringLiteral("/RET_%1.RET").arg(numero);
    bench_retorno::TContaItau conta;
    conta.sNome = QStringLiteral("OFICINA");
    if (!bench_retorno::GravaRetorno(caminho, bench_retorno::RetornoItau(conta, numero, QDate(2024, 6, 15), titulos, iEmCobranca,
                                                                          qint64(iEmCobranca) * 10000)))
        throw std::runtime_error("no return file");
    return caminho;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    const int total = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt();
    const int abertos = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT MIN(CM_COD_PGT) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'N'")).toInt();
    const int arquivos = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_RET_LIDO")).toInt();
    if (abertos < 1 || abertos + (rodadas + 1) * kPorArquivo - 1 > total)
        throw std::runtime_error("too few open receivables left: delete the database folder to make it again");
    QTemporaryDir destino;
    TFalhas fRet;
    const TCronometragem retorno = Cronometra(rodadas, [&](int i) {
        const QString caminho = arquivo(destino.path(), arquivos + i + 1, abertos + i * kPorArquivo, total);
        TRetornoBoletos r(p);
        if (!r.Executa(caminho)) {
            fRet.conta(r.sErro);
            return 0;
        }
        const int baixados = r.iNormais + r.iJuros + r.iDesconto;
        if (baixados != kPorArquivo)
            fRet.conta(QStringLiteral("settled %1 of %2").arg(baixados).arg(kPorArquivo));
        return baixados;
    });
    saida << LinhaCronometragem(QStringLiteral("a return file of 1,000 paid slips over %1 receivables (TRetornoBoletos::Executa; rows: settled)").arg(total),
                                retorno)
          << AlvoOuFalhas(retorno, kAlvoRetornoMs, fRet) << Qt::endl;

    TCtrBlt ctr(p);
    TFalhas fLista;
    const TCronometragem lista = Cronometra(rodadas, [&](int i) {
        TFiltroCtrBlt f;
        f.bSemPeriodo = true;
        f.sNossoNum = QString::number(100 + i % 900); // part of an our-number
        QSqlQuery q = ctr.AbreLista(f);
        int n = 0;
        while (q.next())
            ++n;
        const TTotaisCtrBlt t = ctr.Totais(f);
        if (n > 0 && !t.cobrado.Positivo())
            fLista.conta(QStringLiteral("no totals"));
        return n;
    });
    saida << LinhaCronometragem(QStringLiteral("the slip control's list of %1 receivables filtered by part of an our-number, with its totals "
                                               "(TCtrBlt::AbreLista + Totais; rows: listed)")
                                    .arg(total),
                                lista)
          << AlvoOuFalhas(lista, kAlvoListaMs, fLista) << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    // a run that settled less than its file, or a list without its totals, fails the benchmark
    return fRet.iRuns + fLista.iRuns == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("retorno_bench gera <folder> [receivables] | mede <folder> [runs]"), gera, 100000,
                                mede, 11);
}
