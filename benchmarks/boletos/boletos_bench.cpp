// The bank slip benchmark program.
//   boletos_bench gera <folder> [invoices]   makes ZAVOR.CDB there: a registered Bradesco agreement
//                                            saved through the settings' logic, its bank account, a
//                                            customer and the invoices the issues run against
//   boletos_bench mede <folder> [runs]       times the three measures
// Each issue run issues another invoice's slips; each PDF run prints the same 12 issued slips to a
// new file; each remittance run writes another file of the same 1,000 titles. The first run of
// each warms the caches and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "core/Dinheiro.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"
#include "slips/Boletos.h"
#include "slips/ConfigBlt.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmDMGeraBoleto.h"
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>
#include <stdexcept>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoEmissaoMs = 100, kAlvoPdfMs = 300, kAlvoRemessaMs = 50;
constexpr int kCliente = 900, kConta = 20, kParcelas = 12, kTitulos = 1000;

int gera(const QString& pasta, int faturas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    {
        TUnitOfWork uow(dm->DBAUTO());
        Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'BRADESCO CC', "
                                    "'BRADESCO CC', 'N')"),
                {kConta});
        Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, "
                                    "CM_BAI_CLI, CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'JOSÉ DA SILVA', 'True', "
                                    "'111.444.777-35', 'RUA A', '10', 'CENTRO', 'SÃO PAULO', 'SP', '01000-000')"),
                {kCliente});
        for (int i = 0; i < faturas; ++i)
            Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, "
                                        "CM_TOT_DES, CM_TOT_TAL) VALUES (?, ?, 'RC', 1200, 0, 0, 1200)"),
                    {dm->Incrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA")), kCliente});
        uow.Confirma();
    }
    TConfigBLT c(*dm);
    Boletos::TLinha cfg = c.Novo();
    const QList<QPair<const char*, QVariant>> campos = {
        {"CM_NOM_CFG", QStringLiteral("BRADESCO")}, {"CM_ESP_CIE", QStringLiteral("DM")},       {"CM_NUM_CRT", QStringLiteral("09")},
        {"CM_COD_BCO", QStringLiteral("237")},      {"CM_AGC_BCO", QStringLiteral("1234")},     {"CM_DIG_AGC", QStringLiteral("0")},
        {"CM_CTA_COR", QStringLiteral("7654321")},  {"CM_DIG_CTA", QStringLiteral("1")},        {"CM_COD_CED", QStringLiteral("4321")},
        {"CM_RAZ_SOC", QStringLiteral("OFICINA")},  {"CM_CNPJ", QStringLiteral("11222333000181")}, {"CM_END", QStringLiteral("RUA B")},
        {"CM_NUM_END", QStringLiteral("1")},        {"CM_BAI", QStringLiteral("CENTRO")},       {"CM_CID", QStringLiteral("SAO PAULO")},
        {"CM_UF", QStringLiteral("SP")},            {"CM_CEP", QStringLiteral("01000000")},     {"CM_COD_BCO_CTA", kConta},
        {"CM_BLT_REG", QStringLiteral("S")}};
    for (const auto& [k, v] : campos)
        cfg.insert(QString::fromLatin1(k), v);
    QString campo;
    if (c.Salva(cfg, campo) <= 0)
        throw std::runtime_error(("agreement refused: " + Ditas(msg)).toStdString());
    saida << faturas << " invoices of 1.200,00 for one customer, one Bradesco agreement" << Qt::endl;
    return 0;
}

// The 1,000 titles of the remittance, Itaú, in memory.
void TitulosRemessa(TDUDuRozide& b)
{
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobItau);
    b.LayoutRemessa = TZvLayoutRemessa::c240;
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(QStringLiteral("11222333000181"));
    b.Cedente.Nome = QStringLiteral("OFICINA SÃO JOÃO LTDA");
    b.Cedente.setAgencia(QStringLiteral("0057"));
    b.Cedente.AgenciaDigito = QStringLiteral("1");
    b.Cedente.setConta(QStringLiteral("12345"));
    b.Cedente.ContaDigito = QStringLiteral("7");
    b.Cedente.CodigoCedente = QStringLiteral("123456");
    for (int i = 0; i < kTitulos; ++i) {
        TZvTitulo& t = b.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("109"));
        t.setNossoNumero(QString::number(1000 + i));
        t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
        t.Vencimento = QDate(2025, 3, 10).addDays(i % 90);
        t.DataDocumento = QDate(2025, 3, 1);
        t.ValorDocumento = TMoeda::DeReais(100 + i * 0.37);
        t.PercentualMulta = i % 3 == 0 ? 2 : 0;
        t.Sacado.NomeSacado = QStringLiteral("CLIENTE %1 DA SILVA").arg(i);
        t.Sacado.CNPJCPF = QStringLiteral("11144477735");
        t.Sacado.Logradouro = QStringLiteral("RUA A");
        t.Sacado.Numero = QString::number(i);
        t.Sacado.Bairro = QStringLiteral("CENTRO");
        t.Sacado.Cidade = QStringLiteral("SÃO PAULO");
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CEP = QStringLiteral("01000-000");
    }
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    const int iCfg = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT MAX(CM_COD_CFG) FROM TAB_CFG_BLT")).toInt();
    // the invoices not yet issued, one a run
    QList<int> faturas;
    {
        QSqlQuery q(p.DBAUTO());
        q.exec(QStringLiteral("SELECT f.CM_COD_FATURA FROM TAB_FATURA f WHERE NOT EXISTS (SELECT 1 FROM TAB_PGT_VND v "
                              "WHERE v.CM_COD_FATURA = f.CM_COD_FATURA) ORDER BY 1"));
        while (q.next())
            faturas << q.value(0).toInt();
    }
    if (faturas.size() < rodadas + 1)
        throw std::runtime_error("too few invoices left: delete the database folder to make it again");
    const QDate hoje = p.DataServidor();
    QStringList ultimos;
    TFalhas fEmissao;
    const TCronometragem emissao = Cronometra(rodadas, [&](int i) {
        TNovoEmiteBoleto e(p);
        e.bFatura = true;
        e.iCodFatura = faturas[i];
        e.iCodCxa = 50;
        e.iCodDiaCxa = 8;
        e.iCodCli = kCliente;
        e.CarregaCliente();
        e.iCodCfg = iCfg;
        e.DatePgt = hoje;
        e.DateVenc = hoje;
        e.sNumDoc = QString::number(faturas[i]);
        e.sValor = QStringLiteral("1200,00");
        e.sParcelas = QString::number(kParcelas);
        QString campo;
        if (e.Valida(campo) != kParcelas) {
            fEmissao.conta(QStringLiteral("refused at ") + campo + QStringLiteral(": ") + Ditas(msg));
            return 0;
        }
        const QStringList nn = e.Emite(TEdtParcelaBlt::Gera(e.sNumDoc, kParcelas, TCentavos::DeCentavos(120000), hoje.addMonths(1)));
        if (nn.size() != kParcelas)
            fEmissao.conta(QStringLiteral("not issued: ") + Ditas(msg));
        else
            ultimos = nn;
        return int(nn.size());
    });
    saida << LinhaCronometragem(QStringLiteral("an invoice's issue in 12 instalments (TNovoEmiteBoleto::Valida + Emite; rows: slips)"),
                                emissao)
          << Alvo(emissao, kAlvoEmissaoMs) << fEmissao.texto() << Qt::endl;
    if (ultimos.size() != kParcelas)
        return 1;

    QTemporaryDir destino;
    TDUDuRozide bol;
    Boletos::CarregaEmitidos(p, bol, ultimos);
    qint64 bytes = 0;
    TFalhas fPdf;
    const TCronometragem pdf = Cronometra(rodadas, [&](int i) {
        TFrmDMGeraBoleto imp(p);
        imp.DadosBoleto = &bol;
        const QString arquivo = destino.filePath(QStringLiteral("BOLETOS_%1.pdf").arg(i));
        QString erro;
        if (!imp.GerarPDF(arquivo, erro)) {
            fPdf.conta(QStringLiteral("no PDF: ") + erro);
            return 0;
        }
        bytes += QFileInfo(arquivo).size();
        return bol.ListadeBoletos.Count();
    });
    saida << LinhaCronometragem(QStringLiteral("the PDF of 12 issued slips (TFrmDMGeraBoleto::GerarPDF; rows: slips)"), pdf)
          << Alvo(pdf, kAlvoPdfMs) << fPdf.texto() << Qt::endl;
    saida << QStringLiteral("%1 KB of PDF a run on average").arg(bytes / 1024.0 / (rodadas + 1), 0, 'f', 1) << Qt::endl;

    TDUDuRozide rem;
    TitulosRemessa(rem);
    rem.DirArqRemessa = destino.path();
    TFalhas fRem;
    int linhas = 0;
    const TCronometragem remessa = Cronometra(rodadas, [&](int i) {
        rem.NomeArqRemessa = QStringLiteral("REM_%1.rem").arg(i);
        try {
            const QString arq = Cnab::GerarRemessa(rem, i + 1);
            linhas = int(QFileInfo(arq).size() / 242);
        } catch (const TErroBoleto& e) {
            fRem.conta(e.Mensagem());
        } catch (const std::exception& e) {
            fRem.conta(QString::fromUtf8(e.what()));
        }
        return kTitulos;
    });
    saida << LinhaCronometragem(QStringLiteral("a CNAB 240 remittance of 1,000 Itaú titles (Cnab::GerarRemessa; rows: titles)"), remessa)
          << Alvo(remessa, kAlvoRemessaMs) << fRem.texto() << Qt::endl;
    saida << linhas << " records of 240 characters a file" << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("boletos_bench gera <folder> [invoices] | mede <folder> [runs]"), gera, 2000,
                                mede, 31);
}
