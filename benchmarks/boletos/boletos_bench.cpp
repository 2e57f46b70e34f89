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
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>
#include <stdexcept>

namespace {
// Both commands print through this one stream. QTextStream buffers its text, and the Qt::endl that
// closes the reports is what flushes it to standard output.
QTextStream saida(stdout);

// Targets in milliseconds, handed to Alvo next to each measure's timing. The remittance target
// also serves the per-bank remittances and the reading of return files.
constexpr double kAlvoEmissaoMs = 100, kAlvoPdfMs = 300, kAlvoRemessaMs = 50;
// gera writes the customer under kCliente and mede issues for that same code, so a changed code
// needs a newly made database folder. The printed labels spell out 12 and 1,000 in their text and
// do not follow kParcelas and kTitulos.
constexpr int kCliente = 900, kConta = 20, kParcelas = 12, kTitulos = 1000;

int gera(const QString& pasta, int faturas)
{
    // Declared before dm, so it is destroyed after it and can still collect messages while the
    // module closes.
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    {
        // The account, the customer and all the invoices are confirmed together by the single
        // Confirma after the loop. The block ends this unit of work before the agreement is saved
        // through TConfigBLT below.
        TUnitOfWork uow(dm->DBAUTO());
        Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'BRADESCO CC', "
                                    "'BRADESCO CC', 'N')"),
                {kConta});
        Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, "
                                    "CM_BAI_CLI, CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'JOSÉ DA SILVA', 'True', "
                                    "'111.444.777-35', 'RUA A', '10', 'CENTRO', 'SÃO PAULO', 'SP', '01000-000')"),
                {kCliente});
        // Each invoice takes its code from Incrementa and is worth 1200, the same total that mede
        // types as 1200,00 and passes as 120000 cents. A different amount here has to be changed
        // in both of those places too.
        for (int i = 0; i < faturas; ++i)
            Sql::Consulta(dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, "
                                        "CM_TOT_DES, CM_TOT_TAL) VALUES (?, ?, 'RC', 1200, 0, 0, 1200)"),
                    {dm->Incrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA")), kCliente});
        uow.Confirma();
    }
    TConfigBLT c(*dm);
    Boletos::TLinha cfg = c.Novo();
    // These values overwrite fields of the row that Novo returned; a field not listed keeps what
    // Novo gave it. CM_COD_BCO_CTA points at the bank account inserted above, which is why the
    // account is confirmed first.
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
    // A result of zero or less counts as a refusal, and the exception then carries the messages
    // that the settings' logic left in msg.
    if (c.Salva(cfg, campo) <= 0)
        throw std::runtime_error(("agreement refused: " + Ditas(msg)).toStdString());
    saida << faturas << " invoices of 1.200,00 for one customer, one Bradesco agreement" << Qt::endl;
    return 0;
}

// The 1,000 titles of a remittance in memory, Itaú's by default.
void TitulosRemessa(TDUDuRozide& b, TZvTipoCobranca tipo = TZvTipoCobranca::cobItau,
                    TZvLayoutRemessa layout = TZvLayoutRemessa::c240, const QString& sCarteira = QStringLiteral("109"))
{
    // The type, layout and wallet come from the caller, and the rest of the beneficiary is the
    // same for every bank except where a field below tests the type. mede calls this with the
    // defaults for the Itaú measure and once per bank and layout afterwards.
    b.Banco.setTipoCobranca(tipo);
    b.LayoutRemessa = layout;
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(QStringLiteral("11222333000181"));
    b.Cedente.Nome = QStringLiteral("OFICINA SÃO JOÃO LTDA");
    b.Cedente.setAgencia(QStringLiteral("0057"));
    b.Cedente.AgenciaDigito = QStringLiteral("1");
    b.Cedente.setConta(QStringLiteral("12345"));
    b.Cedente.ContaDigito = QStringLiteral("7");
    // Sicredi gets a code of five digits and the others six. The Banrisul return header built in
    // mede pads this code to nine digits, so 123456 becomes 000123456 there.
    b.Cedente.CodigoCedente = tipo == TZvTipoCobranca::cobSicred ? QStringLiteral("12345") : QStringLiteral("123456");
    b.Cedente.Modalidade = tipo == TZvTipoCobranca::cobSantander ? QStringLiteral("101")
                           : tipo == TZvTipoCobranca::cobBicBanco ? QStringLiteral("019")
                                                                  : QStringLiteral("01");
    // the periphery banks size their numbers by the agreement (Banco da Amazônia) or the account
    b.Cedente.Convenio = QStringLiteral("1234");
    // Sicoob through Bradesco's layout takes an agreement of three digits at most
    if (tipo == TZvTipoCobranca::cobBradescoSICOOB)
        b.Cedente.Convenio = QStringLiteral("123");
    // Eleven digits, because mede copies this account over eleven columns of the Banestes return
    // header. A shorter or longer account would change the length of that 400-character line.
    if (tipo == TZvTipoCobranca::cobBanestes)
        b.Cedente.setConta(QStringLiteral("00000012345"));
    for (int i = 0; i < kTitulos; ++i) {
        TZvTitulo& t = b.CriarTituloNaLista();
        t.setCarteira(sCarteira);
        // The numbers run from 1000 to 1999, so no two titles of a file share one and all have
        // four digits.
        t.setNossoNumero(QString::number(1000 + i));
        t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
        // Due dates cycle over 90 days: title 0 falls due on 10 March 2025, title 89 on 7 June,
        // and title 90 is back on 10 March. The dates are fixed, so the titles do not change with
        // the day of the run.
        t.Vencimento = QDate(2025, 3, 10).addDays(i % 90);
        t.DataDocumento = QDate(2025, 3, 1);
        // Values differ from title to title, from 100.00 for the first to 469.63 for the last (100
        // + 999 * 0.37).
        t.ValorDocumento = TMoeda::DeReais(100 + i * 0.37);
        // Titles 0, 3, 6 and so on carry a 2 percent fine, so one file mixes titles with and
        // without it.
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

// A reading component with the beneficiary of the titles' one (the readers that check it, and the
// banks whose our-number size depends on it).
void TitulosDoCedente(TDUDuRozide& lido, const TDUDuRozide& r)
{
    // Only beneficiary fields are copied, no titles: the list of lido is left for the reader to
    // fill from the file. The name and Modalidade are not carried over, so a reader that comes to
    // need another field needs it added here.
    lido.Banco.setTipoCobranca(r.Banco.TipoCobranca());
    lido.Cedente.setTipoInscricao(r.Cedente.TipoInscricao());
    lido.Cedente.setCNPJCPF(r.Cedente.CNPJCPF());
    lido.Cedente.setAgencia(r.Cedente.Agencia());
    lido.Cedente.setConta(r.Cedente.Conta());
    lido.Cedente.AgenciaDigito = r.Cedente.AgenciaDigito;
    lido.Cedente.ContaDigito = r.Cedente.ContaDigito;
    lido.Cedente.Convenio = r.Cedente.Convenio;
    lido.Cedente.CodigoCedente = r.Cedente.CodigoCedente;
}

// Measures run in sequence and the second depends on the first: the PDF prints slips that the
// issue runs stored. Failures that the later measures count in a TFalhas are printed beside the
// timing and leave the exit code at 0.
int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    // The highest code is the agreement saved last, which in a freshly made folder is the one from
    // gera.
    const int iCfg = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT MAX(CM_COD_CFG) FROM TAB_CFG_BLT")).toInt();
    // the invoices not yet issued, one a run
    QList<int> faturas;
    {
        // Invoices that already have rows in TAB_PGT_VND are left out, so a second mede on the
        // same folder goes on with the next ones. The block destroys the query before the timed
        // runs start.
        QSqlQuery q(p.DBAUTO());
        q.exec(QStringLiteral("SELECT f.CM_COD_FATURA FROM TAB_FATURA f WHERE NOT EXISTS (SELECT 1 FROM TAB_PGT_VND v "
                              "WHERE v.CM_COD_FATURA = f.CM_COD_FATURA) ORDER BY 1"));
        while (q.next())
            faturas << q.value(0).toInt();
    }
    // The extra invoice is for the warm-up run, which issues slips as well. 31 runs take 32
    // invoices, so a folder with 2000 of them lasts for 62 full measurements.
    if (faturas.size() < rodadas + 1)
        throw std::runtime_error("too few invoices left: delete the database folder to make it again");
    const QDate hoje = p.DataServidor();
    QStringList ultimos;
    TFalhas fEmissao;
    const TCronometragem emissao = Cronometra(rodadas, [&](int i) {
        // A new object per run, so nothing typed for one invoice carries over to the next. The
        // customer's code is set before CarregaCliente, which takes no argument and has to find it
        // in the object.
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
        // Valida answers with the number of instalments when it accepts the data, so anything but
        // 12 is a refusal, and campo then names the field concerned. The run is counted as a
        // failure and reports 0 rows.
        if (e.Valida(campo) != kParcelas) {
            fEmissao.conta(QStringLiteral("refused at ") + campo + QStringLiteral(": ") + Ditas(msg));
            return 0;
        }
        // 120000 cents is the 1200,00 typed in sValor, and the first instalment falls due one
        // month from today.
        const QStringList nn = e.Emite(TEdtParcelaBlt::Gera(e.sNumDoc, kParcelas, TCentavos::DeCentavos(120000), hoje.addMonths(1)));
        if (nn.size() != kParcelas)
            fEmissao.conta(QStringLiteral("not issued: ") + Ditas(msg));
        else
            ultimos = nn;
        // The slips returned are the run's row count. ultimos keeps the numbers from the latest
        // run that issued all 12, and the PDF measure loads those.
        return int(nn.size());
    });
    saida << LinhaCronometragem(QStringLiteral("an invoice's issue in 12 instalments (TNovoEmiteBoleto::Valida + Emite; rows: slips)"),
                                emissao)
          << Alvo(emissao, kAlvoEmissaoMs) << fEmissao.texto() << Qt::endl;
    // No run issued a full set of 12 slips, so there is nothing to print and the remaining
    // measures are not run.
    if (ultimos.size() != kParcelas)
        return 1;

    // PDFs, remittances and return files all go into this folder, which QTemporaryDir deletes with
    // its contents when mede ends.
    QTemporaryDir destino;
    TDUDuRozide bol;
    // Loaded once, outside the timing, so the PDF runs measure building the document and not
    // reading the slips from the database.
    Boletos::CarregaEmitidos(p, bol, ultimos);
    qint64 bytes = 0;
    TFalhas fPdf;
    const TCronometragem pdf = Cronometra(rodadas, [&](int i) {
        TFrmDMGeraBoleto imp(p);
        // A plain pointer to the shared bol, which is declared outside the lambda and outlives
        // every imp.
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
    // bytes also adds up the warm-up run's file, hence the division by rodadas + 1: with 31 runs,
    // the total of 32 files is divided by 32. The 1024.0 keeps the division in floating point.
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
            // 242 is a record's 240 characters plus the two of its line end, so a file of 2420
            // bytes counts as 10 records.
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

    // Each bank's remittance of 1,000 titles in each layout it writes, and a return file of 1,000
    // titles (built from the bank's return records) read back in each layout it reads
    const struct {
        const char* nome;
        TZvTipoCobranca tipo;
        const char* carteira;
        const char* numero;
        // The flags default to true, so an entry with only four values, such as Santander, is
        // measured in both layouts both ways. Values given in an entry fill them in this order:
        // HSBC's true, false turns off the CNAB 240 remittance and leaves both returns on.
        bool remessa400 = true, remessa240 = true, retorno400 = true, retorno240 = true;
    } bancos[] = {{"Santander", TZvTipoCobranca::cobSantander, "101", "033"},
                  {"Sicredi", TZvTipoCobranca::cobSicred, "1", "748"},
                  {"Sicoob", TZvTipoCobranca::cobBancoob, "1", "756"},
                  {"HSBC", TZvTipoCobranca::cobHSBC, "CSB", "399", true, false},
                  {"Banco do Nordeste", TZvTipoCobranca::cobBancoDoNordeste, "1", "004", true, false, true, false},
                  {"Bic", TZvTipoCobranca::cobBicBanco, "9", "237", true, false, false, false},
                  {"Sicoob via Bradesco", TZvTipoCobranca::cobBradescoSICOOB, "9", "756", true, false, true, false},
                  {"Safra", TZvTipoCobranca::cobBancoSafra, "1", "422", true, false, true, false},
                  {"Safra via Bradesco", TZvTipoCobranca::cobSafraBradesco, "9", "422", true, false, true, false},
                  // the periphery banks: Cecred, Mercantil, BRB and Banestes write CNAB 400 only (Mercantil reads
                  // no return), Banco da Amazônia CNAB 240 only
                  {"Cecred", TZvTipoCobranca::cobBancoCECRED, "1", "085", true, false, true, false},
                  {"Mercantil", TZvTipoCobranca::cobBancoMercantil, "1", "389", true, false, false, false},
                  {"BRB", TZvTipoCobranca::cobBRB, "1", "070", true, false, true, false},
                  {"Banco da Amazônia", TZvTipoCobranca::cobBancoDaAmazonia, "1", "003", false, true, false, true},
                  {"Banestes", TZvTipoCobranca::cobBanestes, "1", "021", true, false, true, false},
                  {"Banrisul", TZvTipoCobranca::cobBanrisul, "1", "041"}};
    for (const auto& bc : bancos) {
        for (const TZvLayoutRemessa layout : {TZvLayoutRemessa::c400, TZvLayoutRemessa::c240}) {
            const bool b400 = layout == TZvLayoutRemessa::c400;
            // Skips a layout the bank neither writes nor reads, such as CNAB 240 for Mercantil. A
            // layout that is only read, such as HSBC's CNAB 240, goes on, because its return file
            // is built from the titles below.
            if (!(b400 ? bc.remessa400 : bc.remessa240) && !(b400 ? bc.retorno400 : bc.retorno240))
                continue;
            TDUDuRozide r;
            // Titles are made anew for each bank and layout, since building the return file
            // further down changes them.
            TitulosRemessa(r, bc.tipo, layout, QString::fromLatin1(bc.carteira));
            r.DirArqRemessa = destino.path();
            if (b400 ? bc.remessa400 : bc.remessa240) {
                TFalhas f;
                const TCronometragem c = Cronometra(rodadas, [&](int i) {
                    r.NomeArqRemessa = QStringLiteral("%1_%2_%3.rem").arg(QString::fromLatin1(bc.numero)).arg(b400 ? 400 : 240).arg(i);
                    try {
                        Cnab::GerarRemessa(r, i + 1);
                    } catch (const TErroBoleto& e) {
                        f.conta(e.Mensagem());
                    }
                    return kTitulos;
                });
                saida << LinhaCronometragem(QStringLiteral("a CNAB %1 remittance of 1,000 %2 titles (rows: titles)")
                                                .arg(b400 ? 400 : 240)
                                                .arg(QString::fromUtf8(bc.nome)),
                                            c)
                      << Alvo(c, kAlvoRemessaMs) << f.texto() << Qt::endl;
            }
            if (!(b400 ? bc.retorno400 : bc.retorno240))
                continue;
            const Cnab::TLayoutCnab* l = Cnab::LayoutDoBanco(bc.tipo);
            // The header line, padded to the full record width. In CNAB 400 the bank number starts
            // at index 76; in CNAB 240 it opens the line and the 2 stands at index 142. The
            // replacements below overwrite as many characters as they insert, which keeps the
            // width: for Banrisul, 4 digits of branch and 9 of code fill the 13 columns.
            QStringList linhas{b400 ? (QStringLiteral("02RETORNO01COBRANCA").leftJustified(76) + QString::fromLatin1(bc.numero)).leftJustified(400)
                                    : (QString::fromLatin1(bc.numero).leftJustified(142) + QLatin1Char('2')).leftJustified(240)};
            // the beneficiary where the bank's reader checks it in the header
            if (b400 && bc.tipo == TZvTipoCobranca::cobBanestes)
                linhas[0].replace(26, 11, r.Cedente.Conta());
            else if (b400 && bc.tipo == TZvTipoCobranca::cobBanrisul)
                linhas[0].replace(26, 13, r.Cedente.Agencia() + r.Cedente.CodigoCedente.rightJustified(9, QLatin1Char('0')));
            else if (b400 && bc.tipo == TZvTipoCobranca::cobBancoCECRED)
                linhas[0].replace(26, 4, r.Cedente.Agencia()).replace(31, 8, QStringLiteral("00012345"));
            else if (!b400 && bc.tipo == TZvTipoCobranca::cobBancoDaAmazonia)
                linhas[0].replace(18, 14, QStringLiteral("11222333000181"));
            // The lines passed here hold just the header, so it has to be complete before this
            // call. The result lists the records that make up one title in the return file.
            const QList<Cnab::TRegistroRetorno> registros = l->RetornoDoArquivo(linhas, b400);
            // The title pointer starts as null and is set in the loop together with the index,
            // before Monta builds any record from the context.
            Cnab::TContexto ctx{r, nullptr, 0, 1, kTitulos, 1, r.AgoraOuRelogio()};
            for (int i = 0; i < kTitulos; ++i) {
                // A reference, so the return data is written into the title held by r. The
                // remittance was timed before this and does not see these fields.
                TZvTitulo& t = r.ListadeBoletos[i];
                t.OcorrenciaRetorno = QStringLiteral("06");
                // Each title comes back paid in full on its due date: title 0 with 100.00 on 10
                // March 2025.
                t.ValorPago = t.ValorDocumento;
                t.DataOcorrencia = t.DataCredito = t.Vencimento;
                ctx.titulo = &t;
                ctx.iTitulo = i;
                // One line per record definition, so a bank with two records per title yields
                // 2,000 lines between header and trailer.
                for (const Cnab::TRegistroRetorno& rr : registros)
                    linhas << Cnab::Monta(rr.registro, ctx);
            }
            linhas << (b400 ? QStringLiteral("9").leftJustified(400) : (QString::fromLatin1(bc.numero) + QStringLiteral("99999")).leftJustified(240));
            // Sicoob and Safra each appear twice in the table with the same number, so the later
            // entry reuses the CNAB 400 file name. WriteOnly truncates the old file, and its
            // reading has already been timed by then.
            const QString ret = QDir(destino.path()).filePath(QStringLiteral("%1_%2.ret").arg(QString::fromLatin1(bc.numero)).arg(b400 ? 400 : 240));
            QFile arq(ret);
            arq.open(QIODevice::WriteOnly);
            // Latin-1 takes one byte per character, so accented names such as SÃO PAULO keep the
            // fixed columns in place; UTF-8 would shift whatever follows them. The last line gets
            // a line end as well.
            arq.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
            arq.close();
            TFalhas fr;
            const TCronometragem cr = Cronometra(rodadas, [&](int) {
                // An empty component for each run, so the count returned below holds only the
                // titles read in that run. A number under 1,000 in the rows shows that the reader
                // did not keep them all.
                TDUDuRozide lido;
                TitulosDoCedente(lido, r);
                lido.NomeArqRetorno = ret;
                try {
                    Cnab::LerRetorno(lido, false, QString::fromLatin1(bc.carteira));
                } catch (const TErroBoleto& e) {
                    fr.conta(e.Mensagem());
                }
                return lido.ListadeBoletos.Count();
            });
            saida << LinhaCronometragem(QStringLiteral("a CNAB %1 return file of 1,000 %2 titles read (Cnab::LerRetorno; rows: titles)")
                                            .arg(b400 ? 400 : 240)
                                            .arg(QString::fromUtf8(bc.nome)),
                                        cr)
                  << Alvo(cr, kAlvoRemessaMs) << fr.texto() << Qt::endl;
        }
    }
    // Messages gathered over the whole of mede, printed once at the end; those already quoted with
    // an issue failure may show up here again.
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // 2000 is the number of invoices gera makes and 31 the number of runs of mede when the command
    // line gives none. Together they must satisfy the check in mede for one invoice more than the
    // runs.
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("boletos_bench gera <folder> [invoices] | mede <folder> [runs]"), gera, 2000,
                                mede, 31);
}
