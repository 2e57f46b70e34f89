// The several-stations benchmark program (benchmarks/estacoes.sh runs it).
//   estacoes_bench servidor                         a Firebird 3 server of its own on 127.0.0.1 (a
//                                                   free port); prints "PORTA <port>" and "CONF
//                                                   <firebird.conf>", and runs until SIGTERM
//   estacoes_bench servidor <request file>          the same, started again on its port and folder
//                                                   each time the file appears ("REINICIADO <ms>")
//   estacoes_bench prepara <root> <server> <conf> <quotes>  the server PC's and the stations'
//                                                   installation folders, the database made through
//                                                   the server, the vehicle catalogue, the common
//                                                   product and that many saved sales quotes
//   estacoes_bench estacao <root> <k> <run> <n> <file>  station k tries to convert every quote, then
//                                                   saves n customers with their
//                                                   vehicles and orders, and receives each order
//                                                   at its register, each customer followed by a
//                                                   counter sale (left open, received there too,
//                                                   or cancelled), writing its file
//   estacoes_bench confere <root> <server> <n>      gathers the files, checks the database and
//                                                   prints the summary; 1 when a check failed
//   estacoes_bench backup <root> <file> <stop file> the server PC's backups while the stations sell
//   estacoes_bench importacao <root> <file>         the server PC's catalogue import while they sell
//   estacoes_bench recalculo <root> <file> <stop file> the server PC's "Recalcular Estoque" meanwhile
//   estacoes_bench migracao <root> <server> <conf>  the migration stage (migracao.cpp); 1 when a
//                                                   check failed
// <server> is "127.0.0.1/<port>"; the SYSDBA password comes in ESTACOES_SENHA.
#include "estacoes_bench.h"

#include "dfe/core/ChaveAcesso.h"

#include "database/UnitOfWork.h"
#include "platform/Sinais.h"
#include "support/ServidorFirebird.h"
#include "ui/Aplicacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QSqlError>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <stdexcept>

namespace Estacoes {

QString Senha()
{
    return qEnvironmentVariable("ESTACOES_SENHA");
}

std::function<void(const QString& sOnde, const QString& sMensagem)> AoRepetir;

bool CortadoPeloReinicio(const QString& mensagem)
{
    return mensagem.contains(QString::fromUtf8("A conexão com o servidor do banco de dados foi perdida e a operação não foi concluída"))
        || mensagem.contains(QString::fromUtf8("Não foi possível conectar ao servidor do banco de dados"));
}

bool CortadoNoServico(const QString& mensagem)
{
    for (const char* palavras : {"shutdown", "Error reading data from the connection", "Error writing data to the connection",
                                 "Unable to complete network request", "connection lost", "gds_$receive failed"})
        if (mensagem.contains(QLatin1String(palavras), Qt::CaseInsensitive))
            return true;
    return CortadoPeloReinicio(mensagem);
}

void PausaAposCorte()
{
    QThread::msleep(kPausaAposCorteMs);
}

QSqlQuery Consulta(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    // A statement cut by the server's restart is run again once the connection is back; inside a
    // unit of work it is the unit's to be repeated, as a whole.
    for (int i = 0;; ++i) {
        QSqlQuery q(db);
        bool ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : valores)
                q.addBindValue(v);
            ok = q.exec();
        }
        // Every row read at once: a connection lost while they are read fails here, instead of
        // ending the rows early as if there were no more.
        if (ok && q.isSelect()) {
            q.last();
            ok = !q.lastError().isValid();
            q.seek(-1);
        }
        if (ok)
            return q;
        const QString texto = q.lastError().text();
        if (i >= kRepeticoesAposCorte || !CortadoPeloReinicio(texto) || TUnitOfWork::Aberta(db))
            throw std::runtime_error((sql + QStringLiteral(": ") + texto).toStdString());
        if (AoRepetir)
            AoRepetir(QStringLiteral("consulta"), texto);
        PausaAposCorte();
    }
}

namespace {
QString cpf(qint64 base)
{
    QString d = QStringLiteral("%1").arg(base % 1000000000, 9, 10, QLatin1Char('0'));
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d.at(i).digitValue() * (n + 1 - i);
        const int resto = soma % 11;
        d += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return d;
}
} // namespace

QString NomeComum(int i)
{
    return QStringLiteral("CLIENTE COMUM %1").arg(i, 4, 10, QLatin1Char('0'));
}

QString NomeProprio(int k, int r, int i)
{
    return QStringLiteral("CLIENTE E%1 R%2 %3").arg(k).arg(r, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
}

QString CpfComum(int i)
{
    return cpf(100000000 + i);
}

QString CpfProprio(int k, int r, int i)
{
    return cpf(200000000 + qint64(k) * 10000000 + qint64(r) * 100000 + i);
}

QString Placa(int k, int r, int i)
{
    return QStringLiteral("E%1R%2%3").arg(k).arg(r, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
}

int IndiceDaPlaca(const QString& placa)
{
    bool ok = false;
    const int i = placa.right(4).toInt(&ok);
    return ok && placa.size() > 4 && placa.startsWith(QLatin1Char('E')) ? i : -1;
}

QList<TLinhaOrcamento> LinhasOrcamento(int i)
{
    // One line of either product or both, cycling (the line class joins a product typed twice
    // into its one line); the quantities vary so a quote's lines stand apart from a counter
    // sale's single unit.
    switch (i % 3) {
    case 0:
        return {{kCodigoComum, double(1 + (i / 3) % 3)}};
    case 1:
        return {{kCodigoComum, 2}, {kCodigoOrcamento, 3}};
    default:
        return {{kCodigoOrcamento, double(1 + (i / 3) % 3)}};
    }
}

QList<TOrcamentoSalvo> LeOrcamentos(const QString& raiz)
{
    QFile f(ArquivoOrcamentos(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoOrcamentos(raiz)).toStdString());
    QList<TOrcamentoSalvo> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("ORCAMENTO"))
            lista.append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()});
    }
    return lista;
}

QList<TChequeSalvo> LeCheques(const QString& raiz)
{
    QFile f(ArquivoCheques(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoCheques(raiz)).toStdString());
    QList<TChequeSalvo> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("CHEQUE"))
            lista.append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()});
    }
    return lista;
}

QList<TEntradaFornecSalva> LeEntradasFornec(const QString& raiz)
{
    QFile f(ArquivoEntradasFornec(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoEntradasFornec(raiz)).toStdString());
    QList<TEntradaFornecSalva> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("ENTRADA"))
            lista.append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()});
    }
    return lista;
}

QString RecusaEntradaFornec()
{
    return QString::fromUtf8("as entradas que não estão mais EM ABERTO: ");
}

QString ApelidoProf(int k, int r)
{
    return QStringLiteral("PROF BENCH E%1 R%2").arg(k).arg(r, 2, 10, QLatin1Char('0'));
}

QString RecusaApelidoProf()
{
    return QString::fromUtf8("Esse apelido ja foi utilizado.\rO programa não permite apelidos repetidos.");
}

QList<TProfPagto> LeProfsPagto(const QString& raiz)
{
    QFile f(ArquivoProfsPagto(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoProfsPagto(raiz)).toStdString());
    QList<TProfPagto> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("PROFPAGTO"))
            lista.append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()});
    }
    return lista;
}

QString RecusaParcelaPagto()
{
    return QString::fromUtf8("Uma parcela de empréstimo desse pagamento já foi paga por outro pagamento.\rCancele esse pagamento e faça um novo.");
}

QString RecusaMesPagto()
{
    return QString::fromUtf8("Outro pagamento desse tipo foi lançado para esse profissional nesse mês enquanto este era feito.\r"
                             "Cancele esse pagamento e faça um novo.");
}

TBoletosPreparados LeBoletos(const QString& raiz)
{
    QFile f(ArquivoBoletos(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoBoletos(raiz)).toStdString());
    TBoletosPreparados b;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("BOLETOS"))
            b = {c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()};
    }
    return b;
}

QString NomeAvulso(int i)
{
    return QStringLiteral("AVULSO BENCH %1").arg(i, 4, 10, QLatin1Char('0'));
}

QString CpfAvulso(int i)
{
    return cpf(300000000 + i);
}

QString PlacaAvulso(int i)
{
    return QStringLiteral("AVU%1").arg(i, 4, 10, QLatin1Char('0'));
}

QList<TAvulsoSalvo> LeAvulsos(const QString& raiz)
{
    QFile f(ArquivoAvulsos(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoAvulsos(raiz)).toStdString());
    QList<TAvulsoSalvo> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("AVULSO"))
            lista.append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toInt()});
    }
    return lista;
}

QList<TCarteiraSalva> LeCarteiras(const QString& raiz)
{
    QFile f(ArquivoCarteiras(raiz));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + ArquivoCarteiras(raiz)).toStdString());
    QList<TCarteiraSalva> lista;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) != QLatin1String("CARTEIRA"))
            continue;
        TCarteiraSalva s{c.value(1).toInt(), c.value(2).toInt(), {}};
        for (const QString& v : c.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
            s.vendas << v.toInt();
        lista.append(s);
    }
    return lista;
}

QString ChaveXml(int k, int r, int j)
{
    // cUF 43, November 2024, the supplier, model 55, series 1, a number per station, run and
    // file, normal emission, a fixed cNF; then the check digit.
    QString chave = QStringLiteral("432411") + kCnpjXml + QStringLiteral("55001")
                    + QStringLiteral("%1").arg(k * 100000 + r * 100 + j + 1, 9, 10, QLatin1Char('0')) + QStringLiteral("110203040");
    int dv = 0;
    zvAuxiliar::CalcularDigitoChave(dv, chave);
    return chave + QString::number(dv);
}

QStringList CodigosXml(int k, int r, int j)
{
    QStringList c;
    for (int i = 1; i <= kItensXml; ++i)
        c << QStringLiteral("XML-K%1-R%2-J%3-I%4").arg(k).arg(r, 2, 10, QLatin1Char('0')).arg(j).arg(i);
    return c;
}

QByteArray Xml(int k, int r, int j)
{
    const QStringList codigos = CodigosXml(k, r, j);
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide>"
                               "<mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>2024-11-20T08:00:00-03:00</dhEmi>"
                               "<tpAmb>1</tpAmb><finNFe>1</finNFe></ide><emit><CNPJ>%3</CNPJ><xNome>%4</xNome>"
                               "<enderEmit><xLgr>RUA</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>4314902</cMun><xMun>PORTO ALEGRE"
                               "</xMun><UF>RS</UF><CEP>90000000</CEP></enderEmit><IE>1</IE></emit>")
                    .arg(ChaveXml(k, r, j))
                    .arg(k * 100000 + r * 100 + j + 1)
                    .arg(kCnpjXml, kFornecedorXml);
    for (int i = 0; i < codigos.size(); ++i)
        x += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PECA XML %2</xProd>"
                            "<NCM>87089990</NCM><CFOP>5405</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>10.0000000000"
                            "</vUnCom><vProd>20.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00>"
                            "</ICMS></imposto></det>")
                 .arg(i + 1)
                 .arg(codigos.at(i));
    x += QStringLiteral("<total><ICMSTot><vProd>%1.00</vProd><vNF>%1.00</vNF></ICMSTot></total>"
                        "<transp><modFrete>9</modFrete></transp></infNFe></NFe></nfeProc>")
             .arg(20 * codigos.size());
    return x.toUtf8();
}

QString VendaId(int k, int r, int i)
{
    return QStringLiteral("V%1R%2%3").arg(k).arg(r, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
}

int IndiceDaVenda(const QString& id)
{
    bool ok = false;
    const int i = id.right(4).toInt(&ok);
    return ok && id.size() > 4 && id.startsWith(QLatin1Char('V')) ? i : -1;
}

bool MisturaDoId(const QString& id, TMistura& m)
{
    if (const int i = IndiceDaPlaca(id); i >= 0) {
        m = Mistura(i);
        return true;
    }
    if (const int i = IndiceDaVenda(id); i >= 0) {
        m = MisturaVenda(i);
        return true;
    }
    return false;
}

QStringList PagamentosDa(TMistura m)
{
    switch (m) {
    case TMistura::Cartao:
        return {QStringLiteral("CAR")};
    case TMistura::BoletoEDinheiro:
        return {QStringLiteral("BLT"), QStringLiteral("DIN")};
    case TMistura::Dinheiro:
    case TMistura::Troco:
        break;
    }
    return {QStringLiteral("DIN")};
}

QStringList MovimentosDa(TMistura m)
{
    QStringList l = PagamentosDa(m);
    if (m == TMistura::Troco)
        l << QStringLiteral("DTR");
    return l;
}

QString StatusConcluida(TMistura m)
{
    return m == TMistura::BoletoEDinheiro ? QStringLiteral("FATURADA") : QStringLiteral("QUITADA");
}

bool RegraDuplicado(const QString& mensagem)
{
    return mensagem.contains(QStringLiteral("Esse nome de CLIENTE com esse CNPJ/CPF já foi utilizado"))
        || mensagem.contains(QStringLiteral("Esse CNPJ/CPF já está sendo utilizado por outro cliente"));
}

bool DiaFechado(const QString& mensagem)
{
    return mensagem.contains(QStringLiteral("dia desse CAIXA"));
}

// The server whose restart the script asks by the request file: the server killed (the script
// stopped it already, a moment before) and started again on its port and folder, as a server PC
// that restarts; "REINICIADO <epoch ms>" once it answers again.
int ServidorReiniciavel(const QString& pedido)
{
    TServidorFirebird srv(Senha());
    QTextStream saida(stdout);
    saida << "PORTA " << srv.Porta() << Qt::endl << "CONF " << srv.Conf() << Qt::endl;
    TSinaisDeFim sinais;
    QObject::connect(&sinais, &TSinaisDeFim::Recebido, qApp, [] { QCoreApplication::quit(); });
    QTimer pedidos;
    QObject::connect(&pedidos, &QTimer::timeout, [&] {
        if (!QFile::exists(pedido))
            return;
        QFile::remove(pedido);
        srv.Reinicia();
        saida << "REINICIADO " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
    });
    pedidos.start(50);
    QCoreApplication::exec();
    return 0;
}

} // namespace Estacoes

int main(int argc, char** argv)
{
    // Before the database client starts a thread: the server command ends on SIGTERM.
    Sinais::Bloqueia();
    TAplicacao app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream erro(stderr);
    const auto n = [&](int i) { return a.value(i).toInt(); };
    try {
        const QString cmd = a.value(1);
        if (cmd == QLatin1String("servidor") && a.size() == 2)
            return Estacoes::Servidor();
        if (cmd == QLatin1String("servidor") && a.size() == 3)
            return Estacoes::ServidorReiniciavel(a.at(2));
        if (cmd == QLatin1String("prepara") && a.size() == 8)
            return Estacoes::Prepara(a.at(2), a.at(3), a.at(4), n(5), n(6), n(7));
        if (cmd == QLatin1String("estacao") && a.size() == 7)
            return Estacoes::Estacao(a.at(2), n(3), n(4), n(5), a.at(6));
        if (cmd == QLatin1String("confere") && a.size() == 5)
            return Estacoes::Confere(a.at(2), a.at(3), n(4));
        if (cmd == QLatin1String("fechador") && a.size() == 5)
            return Estacoes::Fechador(a.at(2), a.at(3), a.at(4));
        if (cmd == QLatin1String("backup") && a.size() == 5)
            return Estacoes::BackupServidor(a.at(2), a.at(3), a.at(4));
        if (cmd == QLatin1String("importacao") && a.size() == 4)
            return Estacoes::ImportacaoServidor(a.at(2), a.at(3));
        if (cmd == QLatin1String("recalculo") && a.size() == 5)
            return Estacoes::RecalculoServidor(a.at(2), a.at(3), a.at(4));
        if (cmd == QLatin1String("escritorio") && a.size() == 6
            && (a.at(3) == QLatin1String("inutiliza") || a.at(3) == QLatin1String("cancela")))
            return Estacoes::Escritorio(a.at(2), a.at(3), a.at(4), a.at(5));
        if (cmd == QLatin1String("retidas") && a.size() == 6)
            return Estacoes::Retidas(a.at(2), n(3), n(4), a.at(5));
        if (cmd == QLatin1String("confere-retidas") && a.size() == 3) {
            QTextStream saida(stdout);
            return Estacoes::ConfereRetidas(a.at(2), saida) > 0 ? 1 : 0;
        }
        if (cmd.startsWith(QLatin1String("migracao")))
            if (const int rc = Estacoes::Migracao(a); rc >= 0)
                return rc;
    } catch (const std::exception& e) {
        erro << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    erro << "usage: estacoes_bench servidor [<restart request file>] | prepara <root> <server> <conf> <quotes> <walk-in budgets> <cheques> | estacao <root> <k> <run> <n> <file> | "
            "confere <root> <server> <n> | fechador <root> <file> <stop file> | backup <root> <file> <stop file> | importacao <root> <file> | recalculo <root> <file> <stop file> | "
            "escritorio <root> inutiliza|cancela <file> <stop file> | retidas <root> <k> <n> <file> | confere-retidas <root> | "
            "migracao <root> <server> <conf>"
         << Qt::endl;
    return 2;
}
