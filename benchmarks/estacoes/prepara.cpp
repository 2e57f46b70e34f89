// The benchmark's Firebird server, and the installations and database it starts from.
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "invoicing/Fatura.h"
#include "cash/SelModoCaixa.h"
#include "customers/VeiculosCli.h"
#include "orders/Os.h"
#include "products/CadProd.h"
#include "orders/PecOs.h"
#include "receivables/ParcelaChq.h"
#include "platform/Sinais.h"
#include "sales/ItensVenda.h"
#include "sales/Orcamento.h"
#include "slips/ConfigBlt.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmNovoConfigRede.h"
#include "platform/SystemOps.h"
#include "staff/Emprestimos.h"
#include "staff/LancFolha.h"
#include "stock/FrmEntrmanual.h"
#include "ui/Editores.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "ui/Mensagens.h"
#include "core/TipoFatura.h"
#include "database/UnitOfWork.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextStream>

#include <stdexcept>

namespace Estacoes {

namespace {

void escreveArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error(("could not write " + caminho).toStdString());
}

// One installation folder in server mode (the marker, the database password, the server's
// firebird.conf the program reads its port from) with zvnetwork.net as the server's
// configuration tool writes it, naming the database on the server.
// A station's folder also holds NoDelay.txt, so its cash screen claims a document without the
// random wait of up to 4 s (each station claims only its own orders: there is no race to spread).
void instala(const QString& pasta, const QString& banco, const QString& conf, bool bEstacao)
{
    QDir().mkpath(pasta);
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    escreveArquivo(pasta + QStringLiteral("/Firebird20.txt"), {});
    if (bEstacao)
        escreveArquivo(pasta + QStringLiteral("/NoDelay.txt"), {});
    Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), Senha());
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), conf);
    const QString rede = QStringLiteral("[NETCFG]\r\nKRIPTO=S\r\n[%1]\r\n%2=%3\r\n%4=%5\r\n")
                             .arg(TDMPrincipal::Kripto(QStringLiteral("NETCFG")), TDMPrincipal::Kripto(QStringLiteral("ADDDB")),
                                  TDMPrincipal::Kripto(banco), TDMPrincipal::Kripto(QStringLiteral("ADDIP")),
                                  TDMPrincipal::Kripto(QStringLiteral("127.0.0.1")));
    escreveArquivo(pasta + QStringLiteral("/zvnetwork.net"), rede.toUtf8());
}

// The server PC starts as a new shop does, on the embedded engine, and becomes the shop's server
// by "Para REDE" > "Configurar para uso em REDE" (its question answered Yes): the database backed
// up through the engine and the program ended; the next start restores it into the server's
// folder (DB/ZAVOR.CDB), and the window, pressed again, writes the network file the stations are
// given. The PC's own commands (the server's service state, its name and address) answer as a
// running server's would.
bool converteServidor(const QString& raiz, const QString& conf, const QString& banco, QTextStream& saida)
{
    const QString pasta = PastaServidor(raiz);
    QDir().mkpath(pasta);
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), Senha());
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), conf);
    SystemOps::TSystemOpsRoteiro ops;
    ops.sNome = QStringLiteral("SERVIDOR");
    ops.ips = {QStringLiteral("127.0.0.1")};
    ops.Responde(QStringLiteral("systemctl is-active firebird3.0"), QStringLiteral("active\n"));
    SystemOps::TUsa usa{ops};
    int fins = 0;
    Manutencao::FimDoPrograma = [&fins] { ++fins; };
    TMensagensRoteiro msg;
    const auto falha = [&](const char* passo) {
        Manutencao::FimDoPrograma = nullptr;
        saida << "the server PC's conversion failed " << passo << ": " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return false;
    };
    {
        TDMPrincipal dm(msg);
        dm.sCaminhoPrograma = pasta + QStringLiteral("/Quellox");
        dm.AtualizaDatabase();
        if (dm.bProblemas || !dm.DBAUTO().isOpen())
            return falha("at the embedded start");
        TFrmNovoConfigRede frm(dm);
        frm.LerConfiguracaoAtual();
        msg.respostas = {true};
        frm.BtnTryAgain->click();
    }
    if (fins != 1 || !QFile::exists(pasta + QStringLiteral("/Firebird20.txt")))
        return falha("at the backup");
    {
        TDMPrincipal dm(msg);
        dm.sCaminhoPrograma = pasta + QStringLiteral("/Quellox");
        dm.AtualizaDatabase();
        if (dm.bProblemas || dm.sBaseDeDados != banco)
            return falha(qPrintable(QStringLiteral("at the restore into the server (opened %1)").arg(dm.sBaseDeDados)));
        TFrmNovoConfigRede frm(dm);
        frm.LerConfiguracaoAtual();
        msg.respostas.clear();
        frm.BtnTryAgain->click();
    }
    Manutencao::FimDoPrograma = nullptr;
    if (!QFile::exists(pasta + QStringLiteral("/zvnetwork.net")))
        return falha("at the network file");
    saida << "server PC converted: " << banco << Qt::endl;
    return true;
}

} // namespace

int Servidor()
{
    TServidorFirebird srv(Senha());
    QTextStream saida(stdout);
    saida << "PORTA " << srv.Porta() << Qt::endl << "CONF " << srv.Conf() << Qt::endl;
    // Stopped by SIGTERM (the script's trap): the server goes with its folder.
    TSinaisDeFim sinais;
    QObject::connect(&sinais, &TSinaisDeFim::Recebido, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    return 0;
}

// A product's opening stock as the shop gives it: its "ENTRADA MANUAL" opened on it, the
// quantity and purchase value typed, "Dar entrada". False, said, when the entry was not posted.
bool entradaInicial(TDMPrincipal& dm, TMensagensRoteiro& msg, QTextStream& saida, int iCodEst, double dQtd, double dValor)
{
    TFrmEntrmanual janela(dm);
    janela.iCodEst = iCodEst;
    janela.show();
    janela.edtQuantidade->DefineValor(dQtd);
    janela.edtValor->DefineValor(dValor);
    janela.edtObs->setText(QStringLiteral("ESTOQUE INICIAL"));
    janela.BtnDarEntrada->click();
    if (janela.iCodGravado < 1) {
        saida << "the opening stock of product " << iCodEst << " was not entered: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return false;
    }
    return true;
}

// The sales quotes every station tries to convert: saved on the server PC as its user does it
// (the quote's "Novo", its lines through TItensVenda, "Salvar" with its number), their keys and
// numbers written to their file. False, said, when one will not go.
bool salvaOrcamentos(TDMPrincipal& dm, TMensagensRoteiro& msg, const QString& raiz, int n, int iCodComum, int iCodOrcamento)
{
    QTextStream saida(stdout);
    QByteArray arquivo;
    for (int i = 0; i < n; ++i) {
        TOrcamento orc(dm);
        TItensVenda itens(dm, orc);
        bool ok = orc.Novo();
        for (const TLinhaOrcamento& l : LinhasOrcamento(i)) {
            msg.respostas = {true};
            ok = ok && itens.IncluiItem(QString::number(l.dQtd), l.sCodigo == kCodigoComum ? iCodComum : iCodOrcamento);
        }
        msg.respostas.clear();
        ok = ok && orc.Salva() && orc.Numero() > 0;
        int linhas = 0;
        if (ok) {
            QSqlQuery c = Consulta(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ? AND CM_TIP = 'OC'"),
                                   {orc.Codigo()});
            linhas = c.next() ? c.value(0).toInt() : 0;
        }
        if (!ok || linhas != LinhasOrcamento(i).size()) {
            QStringList ditas;
            for (const auto& d : msg.ditas)
                ditas << d.texto;
            saida << "quote " << i << " was not saved: " << ditas.join(QStringLiteral(" / ")) << Qt::endl;
            return false;
        }
        arquivo += QStringLiteral("ORCAMENTO\t%1\t%2\t%3\n").arg(i).arg(orc.Codigo()).arg(orc.Numero()).toUtf8();
        msg.ditas.clear();
    }
    escreveArquivo(ArquivoOrcamentos(raiz), arquivo);
    return true;
}

// The walk-in service budgets every station tries to turn into an order: saved on the server PC
// as its user does it (the budget's "Novo", the person's name and CPF typed, the vehicle typed in
// its window, one line of the common product, "Salvar" with its number), their keys and numbers
// written to their file. False, said, when one will not go.
bool salvaAvulsos(TDMPrincipal& dm, TMensagensRoteiro& msg, const QString& raiz, int n, int iCodComum)
{
    QTextStream saida(stdout);
    QByteArray arquivo;
    QSqlQuery montadora = Consulta(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_MONTADORA FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 1"));
    const int iMontadora = montadora.next() ? montadora.value(0).toInt() : 0;
    montadora.finish();
    for (int i = 0; i < n; ++i) {
        TOs orc(dm, TOs::OrcamentoAvulso);
        bool ok = orc.Novo() && orc.DefineCampo(QStringLiteral("CM_NOM_CLI"), NomeAvulso(i))
                  && orc.DefineCampo(QStringLiteral("CM_PES_SOA"), QStringLiteral("F"))
                  && orc.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), CpfAvulso(i));
        if (ok) {
            TVeiculoCli v;
            v.sPlaca = PlacaAvulso(i);
            v.iCodMontadora = iMontadora;
            v.iCodModelo = 1;
            v.sAnoModelo = QStringLiteral("2012");
            TVeiculosCli::TDestino d;
            d.iCodOS = orc.Codigo();
            d.bOrcAvulso = true;
            ok = TVeiculosCli(dm).Salva(v, d) > 0;
        }
        TPecOs pc(dm, orc);
        pc.LeDireitos();
        if (ok) {
            pc.Abre();
            ok = pc.Insere();
            if (ok) {
                pc.Define(QStringLiteral("CM_QTD_POS"), kQtdAvulso);
                pc.Define(QStringLiteral("CM_UNI_PEC"), QStringLiteral("UN"));
                pc.Define(QStringLiteral("CM_DES_PEC"), DescricaoComum());
                pc.Define(QStringLiteral("CM_VAL_UNI"), kPrecoComum);
                pc.Define(QStringLiteral("CM_COD_EST"), iCodComum);
                ok = pc.Salva();
            }
        }
        ok = ok && pc.SaiDaGrade() && orc.Salva() && orc.Numero() > 0;
        int linhas = 0;
        if (ok) {
            QSqlQuery c = Consulta(dm.DBAUTO(),
                                   QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_TIP = 'OC' AND CM_COD_EST = ?"),
                                   {orc.Codigo(), iCodComum});
            linhas = c.next() ? c.value(0).toInt() : 0;
        }
        if (!ok || linhas != 1 || TOs::VeiculoAvulso(dm, orc.Codigo()) <= 0) {
            QStringList ditas;
            for (const auto& d : msg.ditas)
                ditas << d.texto;
            saida << "walk-in budget " << i << " was not saved: " << ditas.join(QStringLiteral(" / ")) << Qt::endl;
            return false;
        }
        arquivo += QStringLiteral("AVULSO\t%1\t%2\t%3\n").arg(i).arg(orc.Codigo()).arg(orc.Numero()).toUtf8();
        msg.ditas.clear();
    }
    escreveArquivo(ArquivoAvulsos(raiz), arquivo);
    return true;
}

// n customers with counter sales in their portfolio, as a sale sent there leaves them: numbered,
// in "CARTEIRA", of amounts in cents that differ.
bool salvaCarteiras(TDMPrincipal& dm, const QString& raiz, int n)
{
    QByteArray arquivo;
    for (int i = 0; i < n; ++i) {
        const int iCli = dm.Incrementa(QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_COD_CLI"));
        Consulta(dm.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_LIM_CSG) VALUES (?, ?, 'True', 0)"),
                 {iCli, NomeCarteira(i)});
        QStringList vendas;
        for (int v = 0; v < kVendasPorCarteira; ++v) {
            const int iCod = dm.GeraSequence(QStringLiteral("TAB_VND_BAL"), QStringLiteral("GEN_COD_VND"));
            const int iNum = dm.GeraSequence(QStringLiteral("TAB_VND_BAL"), QStringLiteral("GEN_NUM_VND"));
            Consulta(dm.DBAUTO(),
                     QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, "
                                    "CM_VAL_TOT, CM_STA_TUS) VALUES (?, ?, 'VENDA', ?, ?, CURRENT_TIMESTAMP, ?, 'CARTEIRA')"),
                     {iCod, iNum, iCli, NomeCarteira(i), 10 + v + i / 100.0});
            vendas << QString::number(iCod);
        }
        arquivo += QStringLiteral("CARTEIRA\t%1\t%2\t%3\n").arg(i).arg(iCli).arg(vendas.join(QLatin1Char(','))).toUtf8();
    }
    escreveArquivo(ArquivoCarteiras(raiz), arquivo);
    return true;
}

// The cheques every station tries to settle: taken on one invoice of the counter customer as the
// cheque receipt dialog takes them (TParcelaChq "Lançar parcelas": n cheques, numbered on, each
// good a month after the one before, in the cash flow, so each has its finance entry, open until
// the cheque is settled), their keys written to their file. False, said, when they
// will not go.
bool salvaCheques(TDMPrincipal& dm, TMensagensRoteiro& msg, const QString& raiz, int n)
{
    QTextStream saida(stdout);
    int iFatura = -1;
    {
        TUnitOfWork u(dm.DBAUTO());
        iFatura = TFatura::InsereVazia(dm, Codigo(TTipoFatura::Normal), 1);
        u.Confirma();
    }
    const QStringList bancos = TParcelaChq::Bancos(dm);
    TParcelaChq chq(dm);
    chq.modo.bFatura = true;
    chq.modo.iCodFatura = iFatura;
    chq.modo.iCodCli = 1;
    const QDate hoje = dm.DataServidor();
    const int linhas = chq.Lanca(bancos.value(0), QStringLiteral("0001"), QStringLiteral("100001"), QString::number(n), hoje, hoje,
                                 QString::number(kValorCheque * n, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), {}, true);
    QByteArray arquivo;
    int i = 0;
    QSqlQuery q = Consulta(dm.DBAUTO(),
                           QStringLiteral("SELECT P.CM_COD_PGT, (SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT) "
                                          "FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = ? AND P.CM_TIP_PGT = 'CHQ' "
                                          "AND P.CM_BAX_PGT = 'N' AND P.CM_COD_BCO = 1 ORDER BY P.CM_COD_PGT"),
                           {iFatura});
    int semEntrada = 0;
    while (q.next()) {
        semEntrada += q.value(1).toInt() == 1 ? 0 : 1;
        arquivo += QStringLiteral("CHEQUE\t%1\t%2\t%3\n").arg(i++).arg(q.value(0).toInt()).arg(iFatura).toUtf8();
    }
    q.finish();
    if (linhas != n || i != n || semEntrada > 0) {
        saida << "the cheques were not recorded (" << linhas << " rows, " << i << " unsettled in the internal cash, " << semEntrada
              << " without one finance entry): " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return false;
    }
    msg.ditas.clear();
    escreveArquivo(ArquivoCheques(raiz), arquivo);
    return true;
}

// The product entries every station tries to pay: n entries of a supplier of their own, "EM
// ABERTO", keys from their generator, their keys written to their file.
bool salvaEntradasFornec(TDMPrincipal& dm, const QString& raiz, int n)
{
    QTextStream saida(stdout);
    QString erro;
    TUnitOfWork u(dm.DBAUTO());
    const int iFor = dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"),
                                              {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("FORNECEDOR DOS PAGAMENTOS")}}, &erro);
    QByteArray arquivo;
    for (int i = 0; i < n && iFor > 0; ++i) {
        const int iCod = dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_NF"), QStringLiteral("CM_COD_NF"),
                                                  {{QStringLiteral("CM_NR_NF"), QStringLiteral("PG%1").arg(i)},
                                                   {QStringLiteral("CM_DAT_NF"), dm.DataServidor()},
                                                   {QStringLiteral("CM_COD_FOR"), iFor},
                                                   {QStringLiteral("CM_FOR_NEC"), QStringLiteral("FORNECEDOR DOS PAGAMENTOS")},
                                                   {QStringLiteral("CM_VAL_NF"), kValorEntradaFornec},
                                                   {QStringLiteral("CM_TOT_PROD"), kValorEntradaFornec},
                                                   {QStringLiteral("CM_STA_TUS"), QStringLiteral("EM ABERTO")}},
                                                  &erro);
        if (iCod < 1)
            break;
        arquivo += QStringLiteral("ENTRADA\t%1\t%2\t%3\n").arg(i).arg(iCod).arg(iFor).toUtf8();
    }
    if (!erro.isEmpty()) {
        saida << "the supplier's entries were not recorded: " << erro << Qt::endl;
        return false;
    }
    u.Confirma();
    escreveArquivo(ArquivoEntradasFornec(raiz), arquivo);
    return true;
}

// The professionals every station tries to pay: the standard entry types, then each with his
// salary and a loan split monthly from the last day of the month before, so that the server
// date's month holds one open payroll-discount instalment; their codes written to their file.
bool salvaProfsPagto(TDMPrincipal& dm, TMensagensRoteiro& msg, const QString& raiz)
{
    QTextStream saida(stdout);
    msg.respostas = {true};
    TCadLancFolha(dm).PadraoZavor();
    const QDate hoje = dm.DataServidor();
    const QDate fimAnterior = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    QByteArray arquivo;
    for (int i = 0; i < kProfsPagto; ++i) {
        QString erro;
        const QString apelido = QStringLiteral("PAGTO BENCH %1").arg(i);
        int iFun = -1;
        {
            TUnitOfWork u(dm.DBAUTO());
            iFun = dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_FUN"), QStringLiteral("CM_COD_FUN"),
                                            {{QStringLiteral("CM_NOM_FUN"), QStringLiteral("PROFISSIONAL ") + apelido},
                                             {QStringLiteral("CM_APL_FUN"), apelido}},
                                            &erro);
            if (iFun > 0)
                dm.InsereLinhaIncrementa(QStringLiteral("TAB_HIST_SAL"), QStringLiteral("CM_COD_HIST_SAL"),
                                         {{QStringLiteral("CM_COD_FUN"), iFun},
                                          {QStringLiteral("CM_DATA_INI"), fimAnterior.addYears(-1)},
                                          {QStringLiteral("CM_VALOR"), kSalarioPagto}},
                                         &erro);
            if (!erro.isEmpty()) {
                saida << "the professional to pay was not recorded: " << erro << Qt::endl;
                return false;
            }
            u.Confirma();
        }
        TEmprestimos e(dm);
        const int iEmprest = e.Novo(iFun, fimAnterior.addDays(-10), kEmprestimoPagto, 1, QStringLiteral("BENCH"));
        msg.respostas = {true};
        if (iEmprest <= 0 || !e.Parcela(iEmprest, QString::number(kParcelasPagto), fimAnterior)) {
            saida << "the loan of " << apelido << " was not split: " << Ditas(msg) << Qt::endl;
            return false;
        }
        arquivo += QStringLiteral("PROFPAGTO\t%1\t%2\t%3\n").arg(i).arg(iFun).arg(iEmprest).toUtf8();
    }
    msg.respostas.clear();
    escreveArquivo(ArquivoProfsPagto(raiz), arquivo);
    return true;
}

// The slip agreement the stations issue under (Itaú, wallet 109, not registered: the stations'
// customers have no address; its bank account the benchmark's) saved through the settings' save,
// the same one registered for the daily remittances, and the customer the slips are for, with
// his address and a valid CPF; their keys written to their file.
bool salvaBoletos(TDMPrincipal& dm, TMensagensRoteiro& msg, const QString& raiz, int iContaBanco)
{
    QTextStream saida(stdout);
    TConfigBLT c(dm);
    Boletos::TLinha cfg = c.Novo();
    const QList<QPair<const char*, QVariant>> valores = {
        {"CM_NOM_CFG", QStringLiteral("ITAU BENCH")}, {"CM_COD_BCO", QStringLiteral("341")}, {"CM_NUM_CRT", QStringLiteral("109")},
        {"CM_AGC_BCO", QStringLiteral("0057")},       {"CM_DIG_AGC", QStringLiteral("1")},   {"CM_CTA_COR", QStringLiteral("12345")},
        {"CM_DIG_CTA", QStringLiteral("7")},          {"CM_ESP_CIE", QStringLiteral("DM")},  {"CM_RAZ_SOC", QStringLiteral("OFICINA BENCH")},
        {"CM_CNPJ", QStringLiteral("11222333000181")}, {"CM_END", QStringLiteral("RUA B")},  {"CM_NUM_END", QStringLiteral("1")},
        {"CM_BAI", QStringLiteral("CENTRO")},         {"CM_CID", QStringLiteral("SAO PAULO")}, {"CM_UF", QStringLiteral("SP")},
        {"CM_CEP", QStringLiteral("01000000")},       {"CM_COD_BCO_CTA", iContaBanco},      {"CM_BLT_REG", QStringLiteral("N")}};
    for (const auto& [k, v] : valores)
        cfg.insert(QString::fromLatin1(k), v);
    QString campo;
    const int iCfg = c.Salva(cfg, campo);
    if (iCfg <= 0) {
        saida << "the slip agreement was not saved (" << campo << "): " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return false;
    }
    QString erro;
    const int iCli = dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_COD_CLI"),
                                              {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("BOLETOS BENCH")},
                                               {QStringLiteral("CM_ATI_VO"), QStringLiteral("True")},
                                               {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("111.444.777-35")},
                                               {QStringLiteral("CM_END_CLI"), QStringLiteral("RUA A")},
                                               {QStringLiteral("CM_NUM_END"), QStringLiteral("10")},
                                               {QStringLiteral("CM_BAI_CLI"), QStringLiteral("CENTRO")},
                                               {QStringLiteral("CM_CID_CLI"), QStringLiteral("SAO PAULO")},
                                               {QStringLiteral("CM_UF_CLI"), QStringLiteral("SP")},
                                               {QStringLiteral("CM_CEP_CLI"), QStringLiteral("01000-000")}},
                                              &erro);
    if (iCli <= 0) {
        saida << "the slips' customer was not saved: " << erro << Qt::endl;
        return false;
    }
    // The same beneficiary registered ("Com Registro" "Sim"), whose slips go to the daily
    // remittances; a CNAB 400 file, as the stations' return files are.
    Boletos::TLinha reg = c.Novo();
    for (const auto& [k, v] : valores)
        reg.insert(QString::fromLatin1(k), v);
    reg.insert(QStringLiteral("CM_NOM_CFG"), QStringLiteral("ITAU BENCH REGISTRO"));
    reg.insert(QStringLiteral("CM_BLT_REG"), QStringLiteral("S"));
    reg.insert(QStringLiteral("CM_CNAB"), QStringLiteral("400"));
    const int iCfgReg = c.Salva(reg, campo);
    if (iCfgReg <= 0) {
        saida << "the registered slip agreement was not saved (" << campo << "): " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return false;
    }
    msg.ditas.clear();
    escreveArquivo(ArquivoBoletos(raiz), QStringLiteral("BOLETOS\t%1\t%2\t%3\n").arg(iCfg).arg(iCli).arg(iCfgReg).toUtf8());
    return true;
}

int Prepara(const QString& raiz, const QString& servidor, const QString& conf, int nOrcamentos, int nAvulsos, int nCheques)
{
    QTextStream saida(stdout);
    const QString banco = servidor + QLatin1Char(':') + CaminhoBanco(raiz);
    QDir().mkpath(PastaResultados(raiz));
    if (!converteServidor(raiz, conf, banco, saida))
        return 1;
    // Each station's folder gets the server's network file, as the set-up's station script gives it.
    QFile rede(PastaServidor(raiz) + QStringLiteral("/zvnetwork.net"));
    if (!rede.open(QIODevice::ReadOnly))
        throw std::runtime_error("the server PC's network file");
    const QByteArray arquivoRede = rede.readAll();
    for (int k = 1; k <= kEstacaoMorta; ++k) {
        instala(PastaEstacao(raiz, k), banco, conf, true);
        escreveArquivo(PastaEstacao(raiz, k) + QStringLiteral("/zvnetwork.net"), arquivoRede);
    }
    qputenv("ZAVOR_DIR", PastaServidor(raiz).toLocal8Bit());

    // The server PC opens its database through the server, as every start after the conversion
    // does, and runs what scripts remain. The settings are not read here: the stations' first
    // reading of them is part of what is measured.
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = PastaServidor(raiz) + QStringLiteral("/Quellox");
    dm.AtualizaDatabase();
    if (dm.bProblemas || !dm.DBAUTO().isOpen()) {
        saida << "the server PC could not make the database: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return 1;
    }
    if (dm.sBaseDeDados != banco) {
        saida << "the server PC opened " << dm.sBaseDeDados << ", not " << banco << Qt::endl;
        return 1;
    }
    if (!dm.ExecutaScriptsPendentes()) {
        saida << "the schema scripts failed: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return 1;
    }
    // The company ready to issue NF-e first: its rows have fixed keys.
    if (!PreparaNFe(dm, saida) || !PreparaNFCe(dm, saida) || !PreparaNFSe(dm, raiz, saida) || !PreparaNFSeFamilias(dm, raiz, saida)
        || !PreparaSAT(dm, saida))
        return 1;
    // What the shop has before anyone types an order: a model of a maker the new database starts
    // with, and the product every order takes, with its stock and its fiscal data (the NCM, the
    // origin, the standard NFC-e ICMS row).
    QSqlDatabase db = dm.DBAUTO();
    QSqlQuery montadora = Consulta(db, QStringLiteral("SELECT CM_COD_MONTADORA FROM TAB_MONTADORA WHERE CM_MONTADORA = ?"),
                                   {QStringLiteral("VOLKSWAGEN")});
    if (!montadora.next()) {
        saida << "the new database has no maker VOLKSWAGEN" << Qt::endl;
        return 1;
    }
    const int iMontadora = montadora.value(0).toInt();
    montadora.finish();
    Consulta(db, QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (1, ?, ?)"),
            {QStringLiteral("GOL"), iMontadora});
    const int chave = dm.Generator(QStringLiteral("GER_COD_ESTOQUE"));
    if (chave <= 0) {
        saida << "no key for the common product" << Qt::endl;
        return 1;
    }
    Consulta(db,
            QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, "
                           "CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS, "
                           "CM_NCM, CM_ORI_GEM, CM_ICMS_NFCE_PDR) VALUES (?, ?, 'UN', ?, ?, ?, ?, 0, 0, 0, 0, 0, 'VENDA', 'AT', ?, '0', 'S')"),
            {chave, DescricaoComum(), kCodigoComum, kCodigoComum, kPrecoComum, kPrecoComum, kNcmBench});

    const int chaveOrc = dm.Generator(QStringLiteral("GER_COD_ESTOQUE"));
    if (chaveOrc <= 0) {
        saida << "no key for the quotes' product" << Qt::endl;
        return 1;
    }
    Consulta(db,
            QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, "
                           "CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS, "
                           "CM_NCM, CM_ORI_GEM, CM_ICMS_NFCE_PDR) VALUES (?, ?, 'UN', ?, ?, ?, ?, 0, 0, 0, 0, 0, 'VENDA', 'AT', ?, '0', 'S')"),
            {chaveOrc, DescricaoOrcamento(), kCodigoOrcamento, kCodigoOrcamento, kPrecoOrcamento, kPrecoOrcamento, kNcmBench});
    // The opening stock of every product the stations sell, each station's own among them (made
    // here as the station would make it, so that its stock has its entry before any line takes
    // from it), as the shop gives it: "ENTRADA MANUAL" of the product, one entry row whose
    // triggers move the counters, so the counters and the movement rows agree from the start and
    // a stock recalculation finds nothing to change.
    if (!entradaInicial(dm, msg, saida, chave, kEstoqueComum, kPrecoComum)
        || !entradaInicial(dm, msg, saida, chaveOrc, kEstoqueOrcamento, kPrecoOrcamento))
        return 1;
    for (int k = 1; k <= kEstacaoMorta; ++k) {
        TCadProd prod(dm);
        bool precoOk = false;
        if (!(prod.Insere() && prod.DefineCampo(QStringLiteral("CM_DES_PROD"), DescricaoPropria(k))
              && prod.DefineCampo(QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN"))
              && prod.DefineCampo(QStringLiteral("CM_COD_AUT"), CodigoProprio(k))
              && prod.DefineCampo(QStringLiteral("CM_COD_FOR"), CodigoProprio(k))
              && prod.DefineCampo(QStringLiteral("CM_NCM"), kNcmBench) && prod.DefineCampo(QStringLiteral("CM_ORI_GEM"), QStringLiteral("0"))
              && prod.DefineCampo(QStringLiteral("CM_ICMS_NFCE_PDR"), QStringLiteral("S"))
              && (prod.SaiPreco(TCadProd::TCampoPreco::Venda, kPrecoProprio, &precoOk), precoOk) && prod.Salva())) {
            saida << "station " << k << "'s own product was not saved: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
            return 1;
        }
        if (!entradaInicial(dm, msg, saida, prod.Codigo(), kEstoquePropria, kPrecoProprio))
            return 1;
    }

    // The cash: the manual mode chosen as its first "Receber..." asks, one closed register per
    // station, a bank account for the slips and the card, and the card the payments are taken on.
    if (!TSelModoCaixa(dm).Continuar(TModoOperacaoCaixa::Manual)) {
        saida << "the cash mode was not stored: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return 1;
    }
    for (int k = 1; k <= kEstacaoMorta; ++k) {
        QString erro;
        if (dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_CXA"), QStringLiteral("CM_COD_CXA"),
                                     {{QStringLiteral("CM_DES_CXA"), DescricaoCaixa(k)},
                                      {QStringLiteral("CM_STA_TUS"), QStringLiteral("F")},
                                      {QStringLiteral("CM_INA_TVO"), QStringLiteral("A")},
                                      {QStringLiteral("CM_RES_TRI"), QStringLiteral("N")},
                                      {QStringLiteral("CM_URS_PODE_ABRIR"), -1},
                                      {QStringLiteral("CM_AUTOMATICO"), QStringLiteral("N")}},
                                     &erro)
            < 1) {
            saida << "register " << k << ": " << erro << Qt::endl;
            return 1;
        }
    }
    QSqlQuery proxima = Consulta(db, QStringLiteral("SELECT COALESCE(MAX(CM_COD_BCO), 1) + 1 FROM TAB_CAD_BCO"));
    const int banco2 = proxima.next() ? proxima.value(0).toInt() : 2;
    proxima.finish();
    Consulta(db,
             QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_COD_TIP_BCO_CTA, CM_TAR_BLT, CM_TAR_DOC, CM_TAR_TED, "
                            "CM_DATA_SALDO, CM_SALDO_INI, CM_DES_BCO, CM_CTA_INT) VALUES (?, ?, 1, 0, 0, 0, CURRENT_DATE, 0, ?, 'N')"),
             {banco2, kContaBanco, kContaBanco});
    Consulta(db,
             QStringLiteral("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                            "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES ((SELECT COALESCE(MAX(CM_COD_CARD), 0) + 1 FROM TAB_CAD_CARD), "
                            "?, -1, ?, ?, ?, -1, '', ?)"),
             {kBandeira, kTipoCartao, kTarifaCartao, QStringLiteral("%1;").arg(kDiasCartao), banco2});
    if (!salvaOrcamentos(dm, msg, raiz, nOrcamentos, chave, chaveOrc) || !salvaAvulsos(dm, msg, raiz, nAvulsos, chave)
        || !salvaCheques(dm, msg, raiz, nCheques) || !salvaCarteiras(dm, raiz, nAvulsos) || !salvaEntradasFornec(dm, raiz, nCheques)
        || !salvaBoletos(dm, msg, raiz, banco2) || !salvaProfsPagto(dm, msg, raiz))
        return 1;
    // The supplier of the stations' XML imports, registered once here, as its first invoice would
    // have left it.
    {
        const int iFor = dm.Incrementa(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"));
        Consulta(dm.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR, CM_PES_SOA, CM_COD_PAIS) "
                                             "VALUES (?, ?, ?, 'J', '01058')"),
                 {iFor, kFornecedorXml, kCnpjXml});
    }
    saida << "database " << banco << " made; the common product " << chave << " holds " << kEstoqueComum << "; "
          << kEstacaoMorta << " closed registers; " << nOrcamentos << " sales quotes and " << nAvulsos
          << " walk-in service budgets saved, as many customers' portfolios left; " << nCheques << " cheques taken, as many supplier entries left to pay" << Qt::endl;
    return 0;
}

} // namespace Estacoes
