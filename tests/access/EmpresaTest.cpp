// The company register and the header picture: the company row with its checks and messages, the
// e-mail defaults, the SMTP password at rest, the automatic header and the simple designer's
// composition written to CABECALHO.bmp / CABECALHO.jpg (never half-replaced), and both windows
// driven offscreen.
#include "access/Cabecalho.h"
#include "access/CadAuto.h"
#include "access/FrmCadAuto.h"
#include "access/FrmMontCabSimpli.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <QSqlError>

namespace {

// Counts clearly red pixels; the margins leave room for softened edges and JPEG losses. QRect's
// bottom and right are the last pixels inside, hence the <= in both loops. The area should lie
// within the picture.
int vermelhos(const QImage& imagem, const QRect& area = QRect(0, 0, Cabecalho::kLargura, Cabecalho::kAltura))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

// A file that is absent or cannot be opened gives the same empty result as an empty one, so a
// comparison with an earlier copy means something only when that copy is known not to be empty.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One flat colour. The default size is the one GravaArquivos accepts; another size is passed to
// provoke a refusal or to act as a logo.
QImage lisa(const QColor& cor, const QSize& tamanho = QSize(Cabecalho::kLargura, Cabecalho::kAltura))
{
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

class Empresa : public ::testing::Test {
protected:
    TTesteBanco b;

    // Reads straight from the table, past TCadAuto, so it shows what was really saved. A column
    // name cannot be a bound parameter and is pasted into the text. A null comes back as an empty
    // string.
    QString empresa(const char* coluna)
    {
        return b.Valor(QStringLiteral("SELECT FIRST 1 %1 FROM TAB_CAD_AUT ORDER BY CM_COD_AUT").arg(QString::fromLatin1(coluna))).toString();
    }
    // Writes past the checks and conversions of TCadAuto, so a test can plant values that a save
    // would change or refuse. There is no WHERE: it sets each row, and with an empty table it
    // succeeds without storing anything.
    void grava(const char* coluna, const QString& valor)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_AUT SET %1 = :V").arg(QString::fromLatin1(coluna)));
        q.bindValue(QStringLiteral(":V"), valor);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QString usaCab() { return b.Valor(QStringLiteral("SELECT CM_USA_CAB FROM TAB_CON_FIG")).toString(); }
    // Working files left behind by a header write. The underscore keeps CABECALHO.bmp and
    // CABECALHO.jpg out of the pattern, and folders are listed as well as files.
    QStringList restos() const
    {
        return QDir(b.inst.Pasta()).entryList({QStringLiteral("CABECALHO_*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// ---- the company row --------------------------------------------------------------------------

TEST_F(Empresa, SaveChecksTheRowAndSaysWhyItIsRefused)
{
    // One save per case. The database is not reset between them, so a refused value must leave
    // what an earlier case saved.
    struct Caso {
        const char* coluna;
        const char* valor;
        const char* uf; // the state set with it
        const char* aviso; // empty: saved
    };
    // Pairs around each limit: 6 characters of CNAE fail, 7 pass, and blanks count as not filled
    // in. CNPJ ending 81 passes and 82 fails on the check digit. For the municipality, "33O4557"
    // has seven characters but one is a letter, and 3304557 fits RJ but not SP. State EX takes
    // 9999999.
    const Caso casos[] = {
        {"CM_CNAE", "452000", "", "O CNAE deve ter no minimo 7 caracteres quando preenchido."},
        {"CM_CNAE", "  ", "", ""},
        {"CM_CNAE", "4520001", "", ""},
        {"CM_CNPJ", "11.222.333/0001-81", "", ""},
        {"CM_CNPJ", "11.222.333/0001-82", "", "CNPJ inválido."},
        {"CM_CNPJ", "11111111111111", "", "CNPJ inválido."},
        {"CM_CNPJ", "12.ABC.345/01DE-35", "", ""}, // the alphanumeric CNPJ
        {"CM_CNPJ", "12.ABC.345/01DE-36", "", "CNPJ inválido."},
        {"CM_UF", "XX", "XX", "UF inválida."},
        {"CM_COD_MUN", "330455", "RJ", "O código do município (IBGE) deve ter 7 dígitos."},
        {"CM_COD_MUN", "33O4557", "RJ", "O código do município (IBGE) deve ter 7 dígitos."},
        {"CM_COD_MUN", "3304557", "SP", "O código do município (IBGE) não pertence à UF informada."},
        {"CM_COD_MUN", "3304557", "RJ", ""},
        {"CM_COD_MUN", "9999999", "EX", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " = " + c.valor);
        // The number of messages is checked below, so those of the previous case must go.
        b.msg.ditas.clear();
        const QString antes = empresa(c.coluna);
        TCadAuto cad(*b.dm);
        cad.Abre();
        // The state goes in first because the municipality is checked against it. In the CM_UF
        // case the next line writes the same "XX" into the same field.
        cad.DefineCampo(QStringLiteral("CM_UF"), s(c.uf));
        cad.DefineCampo(QString::fromLatin1(c.coluna), s(c.valor));
        const bool salvo = cad.Salva();
        EXPECT_EQ(salvo, std::string(c.aviso).empty());
        if (salvo) {
            // A new municipality is told: the NFS-e settings follow it.
            if (std::string(c.coluna) == "CM_COD_MUN" && !antes.trimmed().isEmpty() && antes.trimmed() != s(c.valor)) {
                // Said only when a filled-in municipality is replaced by a different one: going
                // from 3304557 to 9999999 gives the message, while saving the same code again
                // would not.
                ASSERT_EQ(b.msg.ditas.size(), 1);
                EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("O município da empresa passou a ser "))) << b.msg.ditas[0].texto.toStdString();
            } else
                EXPECT_TRUE(b.msg.ditas.isEmpty());
            // The text is stored as typed, dots, slash and hyphen of the CNPJ included.
            EXPECT_EQ(empresa(c.coluna), s(c.valor));
            EXPECT_FALSE(cad.Modificado());
        } else {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
            // The CNAE refusal has its own title; the other refusals in the table use "Aviso".
            EXPECT_EQ(b.msg.ditas[0].titulo, std::string(c.coluna) == "CM_CNAE" ? s("Informação") : s("Aviso"));
            EXPECT_EQ(empresa(c.coluna), antes);
            EXPECT_TRUE(cad.Modificado()); // the row stays pending
        }
    }
    // Typed in small letters, the company's CNPJ is kept in capitals.
    TCadAuto cad(*b.dm);
    cad.Abre();
    cad.DefineCampo(QStringLiteral("CM_CNPJ"), s("12abc34501de35"));
    ASSERT_TRUE(cad.Salva()) << b.msg.Textos().join(' ').toStdString();
    EXPECT_EQ(empresa("CM_CNPJ"), s("12ABC34501DE35"));
}

TEST_F(Empresa, SaveCopiesTheCountryNameAndNamesTheShop)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PAIS (CM_COD_IBGE, CM_PAIS) VALUES ('06076', 'PORTUGAL')"));
    TCadAuto cad(*b.dm);
    cad.Abre();
    // One country was added above, so the other comes with the fresh database.
    EXPECT_EQ(cad.Paises().size(), 2);
    cad.DefineCampo(QStringLiteral("CM_COD_PAIS"), QStringLiteral("06076"));
    // Blanks rather than an empty text, to show that a trade name of spaces also counts as
    // missing.
    cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("  "));
    cad.DefineCampo(QStringLiteral("CM_REG_TRI"), QStringLiteral("3"));
    // Unlike the CNPJ, the CEP loses its punctuation on saving, and the e-mail address goes to
    // small letters.
    cad.DefineCampo(QStringLiteral("CM_CEP"), QStringLiteral("12345-678"));
    cad.DefineCampo(QStringLiteral("CM_MAIL"), QStringLiteral("Oficina@Exemplo.com.BR"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(empresa("CM_PAIS"), QStringLiteral("PORTUGAL"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_REG_TRI FROM TAB_CAD_AUT")).toInt(), 3);
    EXPECT_EQ(empresa("CM_CEP"), QStringLiteral("12345678"));
    EXPECT_EQ(empresa("CM_MAIL"), QStringLiteral("oficina@exemplo.com.br"));
    // An empty trade name (or the seeded "FANTASIA") shows the program's name.
    EXPECT_EQ(cad.TextoFantasia(), QStringLiteral("QUELLOX"));
    // The data module's own copy of the row already shows the new country, with no reload asked
    // for here.
    EXPECT_EQ(b.dm->QryAut.Texto(QStringLiteral("CM_PAIS")), QStringLiteral("PORTUGAL"));
    cad.DefineCampo(QStringLiteral("CM_FAN_TAS"), QStringLiteral("AUTO CENTRO"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(cad.TextoFantasia(), QStringLiteral("AUTO CENTRO"));
}

TEST_F(Empresa, WithoutACompanyRowTheFirstSaveInsertsIt)
{
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_AUT"));
    TCadAuto cad(*b.dm);
    cad.Abre();
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("OFICINA NOVA"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_AUT")).toInt(), 1);
    EXPECT_EQ(empresa("CM_RAZ_SOC"), QStringLiteral("OFICINA NOVA"));
    // The same object saves again. It must now know that its row exists and update it, or the
    // count below would be 2.
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("OFICINA NOVA LTDA"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_AUT")).toInt(), 1);
}

TEST_F(Empresa, EmailAddressProposesTheSmtpSettings)
{
    // smtpAntes is the server already in the row. It shows that an existing server can be replaced
    // (yahoo) or kept (bol), depending on the provider.
    struct Caso {
        const char* mail;
        const char* smtpAntes;
        const char* smtp;
        const char* porta;
        const char* reqAut;
    };
    const Caso casos[] = {
        {"loja@yahoo.com.br", "smtp.qualquer.com", "smtp.mail.yahoo.com", "587", ""},
        {"loja@gmail.com", "", "smtp.gmail.com", "465", ""},
        {"loja@bol.com.br", "meu.servidor", "meu.servidor", "465", ""},
        {"loja@uol.com.br", "", "smtps.uol.com.br", "25", ""},
        {"loja@hotmail.com", "", "smtp.live.com", "25", "S"},
        {"loja@oficina.com.br", "", "smtp.oficina.com.br", "25", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mail);
        // PadroesEmail saves what it proposes, so without this the port and flag of one case would
        // still be in the row for the next.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_SMTP = NULL, CM_POR_TA = NULL, CM_REQ_AUT = NULL, CM_USR_MAIL = NULL"));
        grava("CM_SMTP", s(c.smtpAntes));
        TCadAuto cad(*b.dm);
        cad.Abre();
        cad.DefineCampo(QStringLiteral("CM_MAIL"), s(c.mail));
        EXPECT_TRUE(cad.PadroesEmail());
        // Server, port and flag are saved at once; the SMTP user only proposed.
        EXPECT_EQ(empresa("CM_SMTP"), s(c.smtp));
        EXPECT_EQ(empresa("CM_POR_TA"), s(c.porta));
        EXPECT_EQ(empresa("CM_REQ_AUT"), s(c.reqAut));
        EXPECT_EQ(empresa("CM_USR_MAIL"), QString());
        // The field in memory has the proposal while the row, read just above, is still empty; it
        // is stored with the next save.
        EXPECT_EQ(cad.Campo(QStringLiteral("CM_USR_MAIL")), s(c.mail));
    }
    // Without "@" only an empty SMTP user changes.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_SMTP = 'x', CM_POR_TA = '99', CM_USR_MAIL = 'usuario'"));
    TCadAuto cad(*b.dm);
    cad.Abre();
    cad.DefineCampo(QStringLiteral("CM_MAIL"), QStringLiteral("semarroba"));
    // False tells that no server settings were proposed; the fields set above keep their values.
    EXPECT_FALSE(cad.PadroesEmail());
    EXPECT_EQ(cad.Campo(QStringLiteral("CM_SMTP")), QStringLiteral("x"));
    EXPECT_EQ(cad.Campo(QStringLiteral("CM_POR_TA")), QStringLiteral("99"));
    EXPECT_EQ(cad.Campo(QStringLiteral("CM_USR_MAIL")), QStringLiteral("usuario"));
    // With the user emptied, the same call copies the address into it, even without "@".
    cad.DefineCampo(QStringLiteral("CM_USR_MAIL"), QString());
    cad.PadroesEmail();
    EXPECT_EQ(cad.Campo(QStringLiteral("CM_USR_MAIL")), QStringLiteral("semarroba"));
}

TEST_F(Empresa, SmtpPasswordIsEncryptedInTheRowAndReadBackInClear)
{
    TCadAuto cad(*b.dm);
    // Neither saving nor reading the password needs Abre() first: this object never calls it.
    ASSERT_TRUE(cad.GravaSenhaMail(QStringLiteral("S3gr3do!")));
    const QString guardada = empresa("CM_SEN_MAIL");
    EXPECT_FALSE(guardada.isEmpty());
    // Searches for the password without its last character, so a value that merely had something
    // added or cut at the end would be caught too.
    EXPECT_FALSE(guardada.contains(QStringLiteral("S3gr3do")));
    EXPECT_EQ(cad.SenhaMail(), QStringLiteral("S3gr3do!"));
    // Encrypted afresh each time: the same password is never stored the same way twice.
    ASSERT_TRUE(cad.GravaSenhaMail(QStringLiteral("S3gr3do!")));
    EXPECT_NE(empresa("CM_SEN_MAIL"), guardada);

    // A password an older version left in clear is encrypted the first time it is read.
    grava("CM_SEN_MAIL", QStringLiteral("antiga"));
    EXPECT_EQ(cad.SenhaMail(), QStringLiteral("antiga"));
    // Reading has a side effect: the call above returned the clear text and also replaced it in
    // the row.
    EXPECT_NE(empresa("CM_SEN_MAIL"), QStringLiteral("antiga"));
    // The second reading starts from the encrypted form, so it proves that the conversion can be
    // undone and that an already encrypted value is not taken for clear text.
    EXPECT_EQ(cad.SenhaMail(), QStringLiteral("antiga"));

    // 31 characters are refused, not cut short, and the password stored before stays in place.
    EXPECT_FALSE(cad.GravaSenhaMail(QString(31, QLatin1Char('x'))));
    EXPECT_EQ(cad.SenhaMail(), QStringLiteral("antiga"));
}

TEST_F(Empresa, RecordForTheMakerUnscramblesTheLogin)
{
    // The row keeps the login scrambled by Kripto; the text produced at the end has to show it
    // readable.
    grava("CM_LOGIN", TDMPrincipal::Kripto(QStringLiteral("OFICINA123")));
    TCadAuto cad(*b.dm);
    cad.Abre();
    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QString());
    // Each of the three calls gets one answer: yes with a blank company name, no with a name, yes
    // with a name. Only the last one yields a text.
    b.msg.respostas << true;
    EXPECT_TRUE(cad.TextoEnvioZavor(QStringLiteral("QUELLOX.EXE")).isEmpty());
    EXPECT_EQ(b.msg.Textos().last(), s("Preencha a Razão social da oficina no cadastro antes de enviar o Cadastro"));

    cad.DefineCampo(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("OFICINA DO ZE"));
    b.msg.respostas << false;
    EXPECT_TRUE(cad.TextoEnvioZavor(QStringLiteral("QUELLOX.EXE")).isEmpty());
    b.msg.respostas << true;
    const QStringList linhas = cad.TextoEnvioZavor(QStringLiteral("QUELLOX.EXE")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.first(), QStringLiteral("Sistema:QUELLOX.EXE"));
    // The text is split at CR LF, but its heading ends in one more CR and the next line begins
    // with one. Those single CRs stay in the pieces and belong to the expected layout.
    EXPECT_EQ(linhas[1], s("Razão / Fantasia :\r"));
    EXPECT_EQ(linhas[2], QStringLiteral("\rOFICINA DO ZE"));
    EXPECT_EQ(linhas.last(), QStringLiteral("OFICINA123"));
}

// ---- the header picture files -----------------------------------------------------------------

TEST_F(Empresa, AutomaticHeaderIsWrittenWithTheCompanyNameInItsStoredFont)
{
    // A new database starts on "AUTO", the setting under which Atualiza draws.
    EXPECT_EQ(usaCab(), QStringLiteral("AUTO"));
    // Fonts are kept as text: name, size and a bracketed list of styles. The entry is addressed by
    // form, component and property, and has to name the company-name label for the drawing to pick
    // it up.
    b.dm->CadastraStorage(QStringLiteral("frmCadAuto"), QStringLiteral("clNomeZev"), QStringLiteral("tcxlabel"),
                          QStringLiteral("Font"), QStringLiteral("DejaVu Sans,22,[fsBold]"));
    // Six hex digits with red first: FF0000 comes out as the red that vermelhos counts.
    b.dm->CadastraStorage(QStringLiteral("frmCadAuto"), QStringLiteral("clNomeZev"), QStringLiteral("tcxlabel"),
                          QStringLiteral("Color"), QStringLiteral("FF0000"));
    grava("CM_RAZ_SOC", QStringLiteral("OFICINA MECANICA SAO JORGE"));
    TCabecalhoAutomatico cab(*b.dm);
    QString erro;
    ASSERT_TRUE(cab.Atualiza(&erro)) << erro.toStdString();
    // Read back from the file on disk, not from memory, so the isNull check also proves that the
    // file exists and can be decoded.
    const QImage bmp(Cabecalho::CaminhoBmp());
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(713, 157));
    EXPECT_EQ(QImage(Cabecalho::CaminhoJpg()).size(), QSize(713, 157));
    const int comNome = vermelhos(bmp);
    EXPECT_GT(comNome, 200);

    // Only the name is red: without it nothing red is left.
    grava("CM_RAZ_SOC", QString());
    // The proof that the red pixels above came from the name: same colour and font, no text, count
    // 0.
    ASSERT_TRUE(cab.Atualiza());
    EXPECT_EQ(vermelhos(QImage(Cabecalho::CaminhoBmp())), 0);

    // With the assembled header in use the renderer leaves the picture alone.
    const QByteArray antes = conteudo(Cabecalho::CaminhoBmp());
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_USA_CAB = 'MONT'"));
    grava("CM_RAZ_SOC", QStringLiteral("OUTRA"));
    // Leaving the picture alone is a success, not an error. The same object notices the new
    // setting, so it is read at each call.
    ASSERT_TRUE(cab.Atualiza());
    EXPECT_EQ(conteudo(Cabecalho::CaminhoBmp()), antes);
    EXPECT_TRUE(restos().isEmpty());
}

TEST_F(Empresa, AFailedWriteKeepsTheOldPictures)
{
    // Blue is the old state; the failing cases try to write red or nothing, so a half-done
    // replacement would show in the bytes.
    ASSERT_TRUE(Cabecalho::GravaArquivos(lisa(Qt::blue)));
    const QByteArray bmpAntigo = conteudo(Cabecalho::CaminhoBmp());
    const QByteArray jpgAntigo = conteudo(Cabecalho::CaminhoJpg());
    // Needed for the comparisons below, since conteudo gives an empty result for a missing file
    // and two empty results would be equal.
    ASSERT_FALSE(bmpAntigo.isEmpty());

    struct Caso {
        const char* nome;
        QImage imagem;
        // Null where the picture itself is at fault and no file needs to be blocked.
        const char* bloqueado; // a folder of that name: the file cannot be replaced
    };
    const Caso casos[] = {
        {"no picture", QImage(), nullptr},
        {"wrong size", lisa(Qt::red, QSize(100, 40)), nullptr},
        {"bitmap cannot be replaced", lisa(Qt::red), "CABECALHO.bmp"},
        {"JPEG cannot be replaced", lisa(Qt::red), "CABECALHO.jpg"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString guardado;
        if (c.bloqueado) {
            // The old file is set aside and a folder takes its name.
            guardado = b.inst.Caminho(QStringLiteral("guardado"));
            ASSERT_TRUE(QFile::rename(b.inst.Caminho(QString::fromLatin1(c.bloqueado)), guardado));
            // The folder gets a subfolder so that it is not empty: a plain removal of the name
            // fails, and the new file cannot take its place.
            ASSERT_TRUE(QDir(b.inst.Pasta()).mkpath(QString::fromLatin1(c.bloqueado) + QStringLiteral("/dentro")));
        }
        QString erro;
        EXPECT_FALSE(Cabecalho::GravaArquivos(c.imagem, &erro));
        EXPECT_FALSE(erro.isEmpty());
        if (c.bloqueado) {
            // First the folder, then the old file: QFile::rename does not replace something that
            // already has the name.
            ASSERT_TRUE(QDir(b.inst.Caminho(QString::fromLatin1(c.bloqueado))).removeRecursively());
            ASSERT_TRUE(QFile::rename(guardado, b.inst.Caminho(QString::fromLatin1(c.bloqueado))));
        }
        // Both files are checked in each case because they change together or not at all. With
        // only the JPEG blocked, the bitmap must also end up as it was.
        EXPECT_EQ(conteudo(Cabecalho::CaminhoBmp()), bmpAntigo);
        EXPECT_EQ(conteudo(Cabecalho::CaminhoJpg()), jpgAntigo);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(QLatin1Char(' ')).toStdString();
    }
    // A picture kept under another case is replaced under its own name.
    ASSERT_TRUE(QFile::rename(Cabecalho::CaminhoBmp(), b.inst.Caminho(QStringLiteral("Cabecalho.BMP"))));
    ASSERT_TRUE(Cabecalho::GravaArquivos(lisa(Qt::red)));
    EXPECT_GT(vermelhos(QImage(b.inst.Caminho(QStringLiteral("Cabecalho.BMP")))), 1000);
    // The single entry shows that no second file appeared and that the spelling of the old name
    // survived.
    EXPECT_EQ(QDir(b.inst.Pasta()).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files),
              QStringList{QStringLiteral("Cabecalho.BMP")});
}

// ---- the simple designer ----------------------------------------------------------------------

TEST_F(Empresa, DesignerStartsFromTheSuggestionAndKeepsItsRow)
{
    TMontCabSimpli cab(*b.dm);
    // With no row in the table, opening creates one with code 1 and fills it with the suggestion.
    // It is stored straight away, hence one row here and nothing modified below.
    cab.Abre();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_ECA_LHO")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_CAB FROM TAB_CAB_ECA_LHO")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_LN3_ROD_TOP FROM TAB_CAB_ECA_LHO")).toInt(), 30);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_LN1_ROD_FONTE FROM TAB_CAB_ECA_LHO")).toString(), QStringLiteral("MS Sans Serif,8,[]"));
    for (const TLinhaCab& l : cab.Composicao.linhas) {
        EXPECT_TRUE(l.texto.startsWith(s("(sugestão) Informe")));
        EXPECT_EQ(l.alinhamento, QStringLiteral("taCenter"));
        EXPECT_EQ(l.fonte, QStringLiteral("Arial,10,[]"));
    }
    EXPECT_EQ(cab.Composicao.linhas[3].topo, 138);
    EXPECT_FALSE(cab.Modificado());

    cab.Composicao.linhas[0].texto = QStringLiteral("AUTO MECANICA");
    cab.Composicao.linhas[0].fonte = QStringLiteral("DejaVu Sans,12,[fsBold,fsItalic]");
    // The logo is small and of a size of its own; the size read back later shows that the picture
    // is stored as given, not scaled.
    QImage logo = lisa(Qt::green, QSize(50, 50));
    ASSERT_TRUE(cab.DefineLogo(logo));
    // A null picture is refused and must not wipe the logo set just before, which is checked after
    // the reload.
    EXPECT_FALSE(cab.DefineLogo(QImage()));
    ASSERT_TRUE(cab.Salva());
    TMontCabSimpli outro(*b.dm);
    outro.Abre();
    // The second object has read its composition from the database, so equality here covers the
    // whole way out and back, texts and fonts included.
    EXPECT_EQ(outro.Composicao, cab.Composicao);
    EXPECT_EQ(QImage::fromData(outro.Composicao.logo).size(), QSize(50, 50));
    // Saving and opening again work on the same row; no second one is added.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_ECA_LHO")).toInt(), 1);

    // The change exists only in memory, and Cancela brings back the text that was saved.
    outro.Composicao.linhas[1].texto = QStringLiteral("descartado");
    outro.Cancela();
    EXPECT_FALSE(outro.Modificado());
    EXPECT_EQ(outro.Composicao.linhas[1].texto, cab.Composicao.linhas[1].texto);
}

TEST_F(Empresa, DesignerDrawsBorderPictureAndLinesAsTheRowSays)
{
    TComposicaoCab c = TMontCabSimpli::Sugestao();
    // Only the height is used below: 157 / 2 gives pixel row 78, well away from the top and bottom
    // borders, so dark pixels there belong to the left or right edge.
    const QPoint meio(1, Cabecalho::kAltura / 2);
    const auto escuro = [](const QImage& i, int x, int y) { return qGray(i.pixel(x, y)) < 60; };

    struct Caso {
        const char* borda;
        int largura;
        int moldura; // dark pixels from the left edge
    };
    // The third number is the thickness expected on screen. A width of 3 with the border off must
    // draw nothing, so the flag wins over the width.
    for (const Caso& k : {Caso{"S", 3, 3}, Caso{"N", 3, 0}, Caso{"S", 1, 1}}) {
        SCOPED_TRACE(std::string(k.borda) + std::to_string(k.largura));
        c.borda = QString::fromLatin1(k.borda);
        c.larguraBorda = k.largura;
        const QImage i = TMontCabSimpli::Desenha(c);
        EXPECT_EQ(i.size(), QSize(713, 157));
        // Looks at columns 0 to 4. For width 3, columns 0, 1 and 2 must be dark and 3 and 4 light,
        // which catches a border that is too thick as well as one too thin.
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(escuro(i, x, meio.y()), x < k.moldura) << x;
        // 712 is the last column of a picture 713 pixels wide.
        EXPECT_EQ(escuro(i, 712, meio.y()), k.moldura > 0);
    }

    // Lines in red: drawn inside their 530 pixels from left 172, right-aligned at the right.
    c.borda = QStringLiteral("N");
    for (TLinhaCab& l : c.linhas) {
        l.cor = QStringLiteral("FF0000");
        l.fonte = QStringLiteral("DejaVu Sans,14,[fsBold]");
        l.alinhamento = QStringLiteral("taRightJustify");
        l.texto = QStringLiteral("TEXTO");
    }
    QImage i = TMontCabSimpli::Desenha(c);
    // The text box covers columns 172 to 701 (172 + 530 = 702). The three areas are left of the
    // box, its right end from 600 to 701, where right-aligned text must fall, and the 11 columns
    // after it.
    EXPECT_EQ(vermelhos(i, QRect(0, 0, 172, 157)), 0);
    EXPECT_GT(vermelhos(i, QRect(600, 0, 102, 157)), 100);
    EXPECT_EQ(vermelhos(i, QRect(702, 0, 11, 157)), 0);

    // With "Usar imagem" only the whole picture shows: no lines, no logo.
    c.logo = [] {
        QByteArray b;
        // Encodes a red picture as BMP bytes in memory, the form in which the composition holds
        // its pictures.
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        lisa(Qt::red, QSize(154, 149)).save(&buf, "BMP");
        return b;
    }();
    c.usaImagem = QStringLiteral("S");
    c.imagem = c.logo;
    c.imgStr = QStringLiteral("S");
    i = TMontCabSimpli::Desenha(c);
    // The picture is 154 by 149, yet each pixel of an area 709 wide and 153 high is red, so it was
    // stretched to the header. The area starts at 1,1 and leaves the outermost pixels unchecked.
    EXPECT_EQ(vermelhos(i, QRect(1, 1, 709, 153)), 709 * 153);
    // The red lines and the red logo are still set, so a count of 0 shows that neither is drawn
    // once the whole-picture option is on, even with no picture to show.
    c.imagem.clear();
    i = TMontCabSimpli::Desenha(c);
    EXPECT_EQ(vermelhos(i), 0);
}

TEST_F(Empresa, DesignerWindowEnterSwitchesTheBorderOnAndSavingKeepsTheRowWhateverTheAnswer)
{
    TFrmMontCabSimpli frm(*b.dm);
    auto* linha2 = frm.findChild<QLineEdit*>(QStringLiteral("EdtLn2Txt"));
    auto* salvar = frm.findChild<QPushButton*>(QStringLiteral("BtnSalvar"));
    ASSERT_TRUE(linha2 && salvar);
    // Opening the window creates the row already saved, so there is nothing to save yet.
    EXPECT_FALSE(salvar->isEnabled());
    QTest::keyClicks(linha2, QStringLiteral(" LTDA"));
    EXPECT_TRUE(salvar->isEnabled());
    // Return in a text box saves the row at once, together with the border flag, without a click
    // on the save button.
    QTest::keyClick(linha2, Qt::Key_Return);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_BOR_DA FROM TAB_CAB_ECA_LHO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_LN2_TXT FROM TAB_CAB_ECA_LHO")).toString(),
              s("(sugestão) Informe os serviços prestados LTDA"));
    EXPECT_TRUE(frm.findChild<QCheckBox*>(QStringLiteral("ChkBorda"))->isChecked());
    EXPECT_FALSE(salvar->isEnabled());

    // "Salvar alterações" answered No writes no picture but still saves the row.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtLn1Txt")), QStringLiteral("!"));
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    b.msg.respostas << false;
    salvar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("O cabeçalho atual será substituído pelo cabeçalho simplificado criado acima. Deseja continuar?"));
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("CABECALHO.bmp")));
    // The No concerned the picture file only; the typed "!" has reached the row.
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_LN1_TXT FROM TAB_CAB_ECA_LHO")).toString().endsWith(QLatin1Char('!')));

    // "Utilizar novo cabeçalho": the file is the preview, pixel for pixel.
    b.msg.respostas << true;
    frm.findChild<QPushButton*>(QStringLiteral("BtnUtilizar"))->click();
    // Both pictures are brought to one pixel format first, so the comparison below is about the
    // pixels and not about how file and label happen to store them.
    const QImage gravada = QImage(Cabecalho::CaminhoBmp()).convertToFormat(QImage::Format_RGB32);
    const QImage previa = frm.findChild<QLabel*>(QStringLiteral("ImgNovo"))->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gravada.size(), QSize(713, 157));
    EXPECT_EQ(gravada, previa);
    EXPECT_FALSE(frm.findChild<QLabel*>(QStringLiteral("ImgAtual"))->pixmap().isNull());

    // Closing with changes asks; No drops them.
    QTest::keyClicks(linha2, QStringLiteral(" DESCARTE"));
    b.msg.respostas << false;
    // Shown first so that the isVisible check after closing means something; reject() is called
    // directly in place of the user closing the window.
    frm.show();
    frm.reject();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(b.msg.ditas.last().texto, s("As alterações na montagem de cabeçalho não foram salvas. Deseja salvar as alterações?"));
    EXPECT_FALSE(b.Valor(QStringLiteral("SELECT CM_LN2_TXT FROM TAB_CAB_ECA_LHO")).toString().contains(QStringLiteral("DESCARTE")));
}

TEST_F(Empresa, DesignerWholePictureChoiceStaysOnWhenTheFileDialogIsCancelled)
{
    TMontCabSimpli cab(*b.dm);
    cab.Abre();
    // The choice is written to the row at once, before a picture is picked, which is why nothing
    // is pending afterwards.
    ASSERT_TRUE(cab.LigaImagem()); // then the dialog is cancelled: no picture given
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_USA_IMG FROM TAB_CAB_ECA_LHO")).toString(), QStringLiteral("S"));
    EXPECT_FALSE(cab.Modificado());

    // An unreadable file changes nothing and says so.
    TFrmMontCabSimpli frm(*b.dm);
    b.inst.Escreve(QStringLiteral("logo.png"), "nada de imagem");
    // Calls the loading step with a path, past the file dialog. The file has a picture's extension
    // but holds plain text, so decoding fails.
    frm.CarregaLogo(b.inst.Caminho(QStringLiteral("logo.png")));
    // Must stop the test when nothing was said, since last() may not be called on an empty list.
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível abrir a imagem")));
    EXPECT_FALSE(frm.Dados.Modificado());

    frm.Dados.RemoveImagem();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_USA_IMG FROM TAB_CAB_ECA_LHO")).toString(), QStringLiteral("N"));
}

// ---- the company window -----------------------------------------------------------------------

// A stand-in for the main window: its trade-name label is what the register updates.
struct TPrincipalFalso {
    // The window has to be declared before the label: members are built in this order, and the
    // label takes the window as its parent. As the parent, the window also deletes the label.
    QWidget janela;
    QLabel* lblFantasia;
    // The object name is the link. The company window is never handed this object, so the label
    // can be found only by its name.
    TPrincipalFalso() : lblFantasia(new QLabel(&janela)) { lblFantasia->setObjectName(QStringLiteral("lblFantasia")); }
};

TEST_F(Empresa, WindowEditsTheRowFollowsItInThePreviewAndSavesIt)
{
    TPrincipalFalso principal;
    // An empty trade name tells the two moments apart: after a save the main window shows
    // "QUELLOX", after closing it shows the empty name itself.
    grava("CM_FAN_TAS", QString());
    TFrmCadAuto frm(*b.dm);
    auto* razao = frm.findChild<QLineEdit*>(QStringLiteral("EdtRazSoc"));
    auto* salvar = frm.findChild<QPushButton*>(QStringLiteral("BtnSalvar"));
    ASSERT_TRUE(razao && salvar);
    EXPECT_EQ(razao->text(), QStringLiteral("RAZAO SOCIAL"));
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_TRUE(frm.findChild<QRadioButton*>(QStringLiteral("RadAutomatico"))->isChecked());

    razao->clear();
    QTest::keyClicks(razao, QStringLiteral("AUTO PECAS"));
    // Entering the CEP box puts the caret at its start, whatever the mask shows.
    auto* cep = frm.findChild<QLineEdit*>(QStringLiteral("EdtCep"));
    // The window has not been shown, so it gets no focus of its own accord; the event is sent by
    // hand. processEvents then runs whatever the box put off until after the focus change, before
    // the first key arrives.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(cep, &entra);
    QApplication::processEvents();
    QTest::keyClicks(cep, QStringLiteral("01310100"));
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtCid")), QStringLiteral("sao paulo"));
    // The labels follow the typing before anything is saved. The CEP appears as 01310-100 but is
    // stored as 01310100, and the city typed in small letters appears in capitals.
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("clNomeZev"))->text(), QStringLiteral("AUTO PECAS"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("clCep"))->text(), QStringLiteral("01310-100"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("clCidade"))->text(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("clCGC"))->text(), QStringLiteral("CNPJ: "));
    EXPECT_TRUE(salvar->isEnabled());
    salvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(empresa("CM_RAZ_SOC"), QStringLiteral("AUTO PECAS"));
    EXPECT_EQ(empresa("CM_CEP"), QStringLiteral("01310100"));
    EXPECT_EQ(empresa("CM_CID"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(principal.lblFantasia->text(), QStringLiteral("QUELLOX"));
    EXPECT_FALSE(salvar->isEnabled());

    // A refused row keeps the window open on close; once right it is saved on Yes.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtCnae")), QStringLiteral("123"));
    frm.show();
    // Yes means "save", but three characters of CNAE are refused. Closing must then be called off,
    // or the typed data would be lost.
    b.msg.respostas << true;
    frm.reject();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("O CNAE deve ter no minimo 7 caracteres quando preenchido."));
    // Typed behind the "123" already in the box, which makes "1234567", the seven characters
    // required.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtCnae")), QStringLiteral("4567"));
    b.msg.respostas << true;
    frm.reject();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(empresa("CM_CNAE"), QStringLiteral("1234567"));
    // After closing the main window shows the trade name as it is, empty too.
    EXPECT_EQ(principal.lblFantasia->text(), QString());
}

TEST_F(Empresa, WindowHeaderChoiceAndFontsWriteTheAutomaticHeader)
{
    // "MONT" without a picture falls back to the automatic header at opening.
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_USA_CAB = 'MONT'"));
    grava("CM_RAZ_SOC", QStringLiteral("OFICINA VERMELHA"));
    TFrmCadAuto frm(*b.dm);
    EXPECT_EQ(usaCab(), QStringLiteral("AUTO"));
    auto* automatico = frm.findChild<QRadioButton*>(QStringLiteral("RadAutomatico"));
    auto* montado = frm.findChild<QRadioButton*>(QStringLiteral("RadMontado"));
    EXPECT_TRUE(automatico->isChecked());

    // A new font for the name, with the automatic header in use, is stored and printed.
    QFont grande(QStringLiteral("DejaVu Sans"), 22);
    grande.setBold(true);
    frm.MudaFonteRotulo(frm.findChild<QLabel*>(QStringLiteral("clNomeZev")), grande, Qt::red);
    // The stored form and component names are in small letters, although the code calls them
    // frmCadAuto and clNomeZev; a query in the original spelling would find nothing.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_OR FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmcadauto' "
                                     "AND CM_NOM_COMP = 'clnomezev' AND CM_PRO_PIE = 'Color'")).toString(),
              QStringLiteral("FF0000"));
    ASSERT_TRUE(b.inst.Existe(QStringLiteral("CABECALHO.bmp")));
    EXPECT_GT(vermelhos(QImage(Cabecalho::CaminhoBmp())), 200);

    // "Montado" without an assembled picture: back to "AUTO", and the offer to assemble one.
    QFile::remove(Cabecalho::CaminhoBmp());
    b.msg.respostas << false;
    montado->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum cabeçalho montado foi encontrado. Deseja montar um cabeçalho agora?"));
    // The fallback is complete: the setting, the radio button and the file are all back to the
    // automatic header, so the bitmap removed above exists again.
    EXPECT_EQ(usaCab(), QStringLiteral("AUTO"));
    EXPECT_TRUE(automatico->isChecked());
    EXPECT_TRUE(b.inst.Existe(QStringLiteral("CABECALHO.bmp")));

    // With a picture in place "Montado" is stored and the picture shown.
    montado->click();
    // This time a picture is found: the one the fallback has just written. The check is on the
    // file being there, not on how it was made.
    EXPECT_EQ(usaCab(), QStringLiteral("MONT"));
    EXPECT_TRUE(montado->isChecked());
    // isHidden and not isVisible: the window has not been shown yet, and a child of such a window
    // is never visible, whatever its own state.
    EXPECT_FALSE(frm.findChild<QLabel*>(QStringLiteral("ImgCabecalho"))->isHidden());
    automatico->click();
    EXPECT_EQ(usaCab(), QStringLiteral("AUTO"));
    EXPECT_TRUE(frm.findChild<QLabel*>(QStringLiteral("ImgCabecalho"))->isHidden());

    // The fonts come back at the next opening.
    frm.show();
    frm.reject();
    // A second window starts with no memory of the first, so the size 22 must come from the stored
    // entry.
    TFrmCadAuto outra(*b.dm);
    EXPECT_EQ(outra.findChild<QLabel*>(QStringLiteral("clNomeZev"))->font().pointSize(), 22);
}

// The send-e-mail window as the register meets it: a kind and an attachment.
class TEnvioFalso : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Q_INVOKABLE lets the method be called by name through Qt's meta-object system, for a caller
    // that knows only a QDialog. Name and parameter types must therefore stay as they are. This is
    // also why the class needs Q_OBJECT and the .moc include at the end.
    Q_INVOKABLE void AddAnexo(const QString& arquivo, bool bPodeRemover)
    {
        anexos << arquivo;
        Q_UNUSED(bPodeRemover);
    }
    QStringList anexos;
};

TEST_F(Empresa, CompanySheetIsWrittenAndHandedToTheSendWindow)
{
    Janelas::TEscopo escopo; // only the windows registered here
    {
        // With an empty register of windows the send button is disabled and the accounts button
        // hidden. The inner block destroys this window before the send window is registered.
        TFrmCadAuto sem(*b.dm);
        EXPECT_FALSE(sem.findChild<QPushButton*>(QStringLiteral("BtnEnvCadEmail"))->isEnabled());
        EXPECT_TRUE(sem.findChild<QPushButton*>(QStringLiteral("BtnContasEmail"))->isHidden());
    }
    QString tipo;
    QStringList anexos;
    // Ties the class name to a function that makes the dialog; the company window finds it by that
    // name.
    Janelas::TRegistro envio(QStringLiteral("TFrmEnviodeEmail"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new TEnvioFalso(pai);
        // The zero timer waits until the dialog runs its loop, when its kind and attachment have
        // been set. It then copies them out, since the dialog may be gone afterwards, and accepts
        // so that the click returns. The pointer d is captured by value because the variable ends
        // with the factory function.
        QTimer::singleShot(0, d, [&tipo, &anexos, d] {
            tipo = d->property("tipoEmail").toString();
            anexos = d->anexos;
            d->accept();
        });
        return d;
    });
    // Created after the registration, and so with the button enabled, unlike the window above.
    TFrmCadAuto frm(*b.dm);
    auto* botao = frm.findChild<QPushButton*>(QStringLiteral("BtnEnvCadEmail"));
    ASSERT_TRUE(botao->isEnabled());

    // Pending changes are saved first; a refused row sends nothing.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtCnae")), QStringLiteral("12"));
    // The click tries to save first. Two characters of CNAE are refused, so the send window is
    // never opened and the attachment list stays empty.
    botao->click();
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("O CNAE deve ter no minimo 7 caracteres quando preenchido."));
    EXPECT_TRUE(anexos.isEmpty());

    // Completes "12" to "1234567". The next click saves the row by itself, with no press on the
    // save button.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtCnae")), QStringLiteral("34567"));
    botao->click();
    EXPECT_EQ(empresa("CM_CNAE"), QStringLiteral("1234567"));
    EXPECT_EQ(tipo, QStringLiteral("tpCadEmpresa"));
    // Stops the test here if nothing was attached, because the next lines read element 0.
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(QFileInfo(anexos[0]).fileName(), QStringLiteral("FICHA_.PDF"));
    // Checks the signature at the start of a PDF. It also proves that the file still exists after
    // the send window has closed, since a missing one would read as empty.
    EXPECT_TRUE(conteudo(anexos[0]).startsWith("%PDF"));
}

} // namespace

#include "EmpresaTest.moc"
