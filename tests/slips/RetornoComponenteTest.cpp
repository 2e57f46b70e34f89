// The slip component's own return reader (Cnab::LerRetorno), apart from the shop's return job: a
// title the bank did not credit, whose credit date the bank leaves in blanks, is read with no
// credit date instead of refusing the file; a first line of neither layout is refused with why;
// every line end a bank leaves is read alike.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace retorno_componente {

void Cedente(TDUDuRozide& b, TZvTipoCobranca tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30));
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11222333000181"));
    b.Cedente.Nome = s("OFICINA");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("7");
    b.Cedente.CodigoCedente = tipo == TZvTipoCobranca::cobSicred ? s("12345") : s("123456");
    b.Cedente.Convenio = s("1234567");
    b.Cedente.Modalidade = s("19");
}

// The file of the titles by the bank's return records, the credit date of the unpaid ones (no
// credit date) in blanks, as banks write it.
QString Grava(const QString& caminho, const TDUDuRozide& b, const QString& sBanco)
{
    const bool b400 = b.LayoutRemessa == TZvLayoutRemessa::c400;
    const Cnab::TLayoutCnab* layout = Cnab::LayoutDoBanco(b.Banco.TipoCobranca());
    const QList<Cnab::TRegistroRetorno> registros = b400 ? layout->Retorno400() : layout->Retorno240();
    QStringList linhas;
    linhas << (b400 ? (s("02RETORNO01COBRANCA").leftJustified(76) + sBanco).leftJustified(400)
                    : (sBanco.leftJustified(142) + QLatin1Char('2')).leftJustified(240));
    Cnab::TContexto ctx{b, nullptr, 0, 1, b.ListadeBoletos.Count(), 1, b.AgoraOuRelogio()};
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
        ctx.titulo = &b.ListadeBoletos[i];
        ctx.iTitulo = i;
        for (const Cnab::TRegistroRetorno& r : registros) {
            QString l = Cnab::Monta(r.registro, ctx);
            if (!ctx.titulo->DataCredito.isValid())
                for (const Cnab::TCampo& c : r.registro.campos)
                    if (c.nome == s("Data de crédito"))
                        l.replace(c.ini - 1, c.tam, QString(c.tam, QLatin1Char(' ')));
            linhas << l;
        }
    }
    linhas << (b400 ? s("9").leftJustified(400) : (sBanco + s("99999")).leftJustified(240));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((linhas.join(s("\r\n")) + s("\r\n")).toLatin1());
    return caminho;
}

TEST(RetornoComponente, DataDeCreditoEmBrancoNaoRecusaOArquivo)
{
    const struct {
        const char* caso;
        TZvTipoCobranca tipo;
        TZvLayoutRemessa layout;
        const char* banco;
        const char* carteira; // the agreement's, for a record that carries none
        int nossoNumero;
    } casos[] = {
        {"Itaú 400", TZvTipoCobranca::cobItau, TZvLayoutRemessa::c400, "341", "", 12345678},
        {"Itaú 240", TZvTipoCobranca::cobItau, TZvLayoutRemessa::c240, "341", "", 12345678},
        {"Bradesco 400", TZvTipoCobranca::cobBradesco, TZvLayoutRemessa::c400, "237", "09", 12345678},
        {"BB 400", TZvTipoCobranca::cobBancoDoBrasil, TZvLayoutRemessa::c400, "001", "17", 12345678},
        {"BB 240", TZvTipoCobranca::cobBancoDoBrasil, TZvLayoutRemessa::c240, "001", "17", 12345678},
        {"Caixa 400", TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c400, "104", "RG", 12345678},
        {"Caixa 240", TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c240, "104", "RG", 12345678},
        {"Santander 400", TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "033", "101", 1234567},
        {"Sicredi 400", TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c400, "748", "1", 12345},
        {"Sicoob 240", TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c240, "756", "1", 1234567},
    };
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide banco;
        Cedente(banco, c.tipo);
        banco.LayoutRemessa = c.layout;
        for (int i = 0; i < 2; ++i) {
            TZvTitulo& t = banco.CriarTituloNaLista();
            t.setCarteira(*c.carteira ? s(c.carteira) : s("109"));
            t.setNossoNumero(QString::number(c.nossoNumero + i));
            t.NumeroDocumento = s("NF%1").arg(i);
            t.Vencimento = QDate(2025, 3, 10);
            t.ValorDocumento = TMoeda::DeReais(150);
            // the first paid and credited, the second only confirmed: no credit date
            t.OcorrenciaRetorno = i == 0 ? s("06") : s("02");
            t.ValorPago = i == 0 ? t.ValorDocumento : TMoeda();
            t.DataOcorrencia = QDate(2025, 3, 11);
            t.DataCredito = i == 0 ? QDate(2025, 3, 12) : QDate();
        }
        TDUDuRozide lido;
        Cedente(lido, c.tipo);
        lido.NomeArqRetorno = Grava(pasta.filePath(s("%1.ret").arg(s(c.caso))), banco, s(c.banco));
        try {
            Cnab::LerRetorno(lido, false, s(c.carteira));
        } catch (const TErroBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        ASSERT_EQ(lido.ListadeBoletos.Count(), 2);
        EXPECT_EQ(lido.ListadeBoletos[0].DataCredito, QDate(2025, 3, 12));
        EXPECT_FALSE(lido.ListadeBoletos[1].DataCredito.isValid());
        EXPECT_EQ(lido.ListadeBoletos[1].OcorrenciaRetorno, s("02"));
    }

    // a date the bank did write, but wrong, still refuses the file
    TDUDuRozide banco;
    Cedente(banco, TZvTipoCobranca::cobItau);
    banco.LayoutRemessa = TZvLayoutRemessa::c400;
    TZvTitulo& t = banco.CriarTituloNaLista();
    t.setCarteira(s("109"));
    t.setNossoNumero(s("12345678"));
    t.ValorDocumento = TMoeda::DeReais(150);
    t.OcorrenciaRetorno = s("06");
    t.DataCredito = QDate(2025, 3, 12);
    const QString arq = Grava(pasta.filePath(s("errada.ret")), banco, s("341"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l = QString::fromLatin1(f.readAll()).split(s("\r\n"), Qt::SkipEmptyParts);
    f.close();
    l[1].replace(295, 6, s("3113 5"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((l.join(s("\r\n")) + s("\r\n")).toLatin1());
    f.close();
    TDUDuRozide lido;
    Cedente(lido, TZvTipoCobranca::cobItau);
    lido.NomeArqRetorno = arq;
    try {
        Cnab::LerRetorno(lido);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(s("\"Data de crédito\""))) << e.Mensagem().toStdString();
    }
}

// The component's refusal of a first line of neither layout names why.
TEST(RetornoComponente, PrimeiraLinhaNaoReconhecidaDizPorque)
{
    TDUDuRozide b;
    Cedente(b, TZvTipoCobranca::cobBancoob);
    const QString h240 = (s("75600000").leftJustified(142) + s("2") + s("20062024")).leftJustified(240);
    const struct {
        const char* caso;
        QString linha;
        QString mensagem;
    } casos[] = {
        {"CNAB 240 sem os brancos do fim", h240.trimmed(),
         s("a.ret\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400\r\nA primeira linha tem 151 posições, e a de um "
           "arquivo CNAB 240 tem 240 e a de um CNAB 400, 400 (o arquivo pode ter perdido os brancos do fim das linhas).")},
        {"remessa CNAB 240", QString(h240).replace(142, 1, s("1")),
         s("a.ret\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240\r\nA posição 143 do header do arquivo é \"1\", e a "
           "de um arquivo de retorno é \"2\" (este parece ser um arquivo de remessa).")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            Cnab::IdentificaRetorno(b, {c.linha}, s("a.ret"));
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
    }
}

// The component reads a file of any of the line ends banks and their programs leave (CR LF, LF,
// CR alone, a DOS end-of-file byte after the last record) as the same records.
TEST(RetornoComponente, FinsDeLinhaDoBanco)
{
    TDUDuRozide banco;
    Cedente(banco, TZvTipoCobranca::cobItau);
    banco.LayoutRemessa = TZvLayoutRemessa::c400;
    TZvTitulo& t = banco.CriarTituloNaLista();
    t.setCarteira(s("109"));
    t.setNossoNumero(s("12345678"));
    t.ValorDocumento = TMoeda::DeReais(150);
    t.OcorrenciaRetorno = s("06");
    t.DataCredito = QDate(2025, 3, 12);
    QTemporaryDir pasta;
    const QString arq = Grava(pasta.filePath(s("crlf.ret")), banco, s("341"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    QList<QByteArray> registros;
    for (QByteArray l : linhas)
        if (!l.isEmpty())
            registros << (l.endsWith('\r') ? l.chopped(1) : l);
    const struct {
        const char* caso;
        QByteArray fim, final;
    } fins[] = {{"LF", "\n", "\n"}, {"CR", "\r", "\r"}, {"CR LF e 0x1A", "\r\n", "\r\n\x1a"}, {"CR e 0x1A", "\r", "\x1a"}};
    for (const auto& c : fins) {
        SCOPED_TRACE(c.caso);
        QByteArray bytes;
        for (int i = 0; i < registros.size(); ++i)
            bytes += registros.at(i) + (i + 1 < registros.size() ? c.fim : c.final);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        TDUDuRozide lido;
        Cedente(lido, TZvTipoCobranca::cobItau);
        lido.NomeArqRetorno = arq;
        try {
            Cnab::LerRetorno(lido, false, s("109"));
        } catch (const TErroBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        ASSERT_EQ(lido.ListadeBoletos.Count(), 1);
        EXPECT_EQ(lido.ListadeBoletos[0].NossoNumero(), s("12345678"));
        EXPECT_EQ(lido.ListadeBoletos[0].DataCredito, QDate(2025, 3, 12));
    }
}

} // namespace retorno_componente
