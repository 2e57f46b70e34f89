// The slip component's e-mail through the program's senders: the slips' PDF, made by the linked
// print component, goes to the tests' SMTP server with its subject, body and copy, and the send
// is logged as a slip e-mail.
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "slips/MailBoleto.h"
#include "support/Ambiente.h"
#include "support/BoletoDeTeste.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mail_boleto_teste {

// Writes a small PDF where it is told; it draws nothing else.
class TPdfDeTeste : public TDUDuRozideFCClass {
public:
    void Imprimir() override
    {
        TDUDuRozideFCClass::Imprimir();
        QFile f(NomeArquivo());
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4 boletos");
    }
};

TEST(MailBoleto, BoletosEmPdfPeloServidorSmtp)
{
    TTesteBanco b;
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpBoleto"), s("BOLETO"), QString());
    QTemporaryDir pasta;
    TDUDuRozide boleto;
    BoletoParaImprimir(boleto);
    TPdfDeTeste pdf;
    pdf.setNomeArquivo(pasta.filePath(s("boletos.pdf")));
    TMailBoleto mail(*b.dm, 3);
    boleto.setDUDuRozideFC(&pdf);
    boleto.setMAIL(&mail);
    const QStringList corpo{s("<p>Seguem os boletos da oficina.</p>")}, cc{s("contador@cliente.com")};
    boleto.EnviarEmail(s("ana@cliente.com"), s("Seus boletos"), &corpo, true, &cc);
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"ana@cliente.com", "contador@cliente.com"}));
    EXPECT_TRUE(recebidas[0].dados.contains("Seus boletos"));
    EXPECT_TRUE(recebidas[0].dados.contains("Seguem os boletos da oficina."));
    EXPECT_FALSE(recebidas[0].dados.contains("<p>"));
    EXPECT_TRUE(recebidas[0].dados.contains("boletos.pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ENV_MAIL WHERE CM_TIP_ENV = 'tpBoleto'")).toInt(), 1);

    // the server refusing: the send's failure reaches the caller
    srv.RecusaConexoesApartirDe(srv.Conexoes() + 1);
    EXPECT_THROW(boleto.EnviarEmail(s("ana@cliente.com"), s("De novo"), &corpo, true), TErroBoleto);
}

} // namespace mail_boleto_teste
