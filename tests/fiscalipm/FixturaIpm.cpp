#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "fiscal/nfse/AcessorPrep.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/IpmPrep.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"

#include <QProcess>
#include <QTemporaryFile>

QList<TParteForm> PartesForm(const TServidorHttp::Pedido& p)
{
    QList<TParteForm> r;
    const QByteArray tipo = p.cabecalhos.value("content-type");
    const qsizetype b = tipo.indexOf("boundary=");
    if (b < 0)
        return r;
    const QByteArray marca = "--" + tipo.mid(b + 9).trimmed();
    QByteArray corpo = p.corpo;
    qsizetype i = corpo.indexOf(marca);
    while (i >= 0) {
        const qsizetype ini = i + marca.size();
        if (corpo.mid(ini, 2) == "--")
            break;
        const qsizetype fim = corpo.indexOf(marca, ini);
        if (fim < 0)
            break;
        const QByteArray parte = corpo.mid(ini + 2, fim - ini - 4); // without the CRLF around it
        const qsizetype cab = parte.indexOf("\r\n\r\n");
        const QByteArray cabecalho = parte.left(cab);
        TParteForm f;
        f.dados = parte.mid(cab + 4);
        for (const QByteArray& l : cabecalho.split('\n')) {
            const QByteArray t = l.trimmed();
            if (t.toLower().startsWith("content-disposition")) {
                const qsizetype n = t.indexOf("name=\"");
                f.nome = t.mid(n + 6, t.indexOf('"', n + 6) - n - 6);
                const qsizetype a = t.indexOf("filename=\"");
                if (a >= 0)
                    f.arquivo = t.mid(a + 10, t.indexOf('"', a + 10) - a - 10);
            } else if (t.toLower().startsWith("content-type:"))
                f.tipo = t.mid(13).trimmed();
        }
        r << f;
        i = fim;
    }
    return r;
}

TFixturaIpm::TFixturaIpm(bool bIpm)
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    const QString cidade = bIpm ? kCidadeIpm : kCidadeAcessor;
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                "VALUES (9001, ?, 'CIDADE DA FAMILIA', 'SC', 'N', ?) MATCHING (CM_COD_MUN)"),
              {cidade, bIpm ? s("IPM") : s("ACESSOR")});
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Cidade', CM_UF = 'SC', CM_INS_MUN = '24680', CM_CNPJ = '11.222.333/0001-81'"),
              {cidade});
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_IE_CLI = '123.456', CM_END_CLI = 'RUA A', CM_LGR_DRO = 'RUA A', "
                "CM_NUM_END = '100', CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '89000000', CM_UF_CLI = 'SC', CM_COD_MUN = ?, CM_CID_CLI = 'Cidade', "
                "CM_PES_SOA = 'J', CM_MAIL_SPED = 'sped@exemplo.com.br', CM_RAZ_SOC = 'OFICINA A&B \"X\"' WHERE CM_COD_CLI = ?"),
              {cidade, FixturaNFe::kClienteOrdem});
    FixturaNFe::Ordem(dm, kOrdemIpm);
    FixturaNFe::ServicoOrdem(dm, 101, kOrdemIpm, FixturaNFe::kServicoOrdem, s("ALN"), 1, 500, 500);
    FixturaNFe::ServicoOrdem(dm, 102, kOrdemIpm, FixturaNFe::kServicoOrdem, s("BAL"), 2, 150, 300);
    FixturaNFe::ServicoOrdem(dm, 103, kOrdemIpm, FixturaNFe::kServicoOrdem, s("CAM"), 1, 200, 200);
    FixturaNFe::FechaOrdem(dm, kOrdemIpm, 0);
    EXPECT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(dm, bIpm, &banco.msg)) << Ditas().join('\n').toStdString();
}

QVariantMap TFixturaIpm::Rps(const char* tabela, const char* chave, int k)
{
    return banco.Linha(s("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(tabela), QLatin1String(chave)), {k});
}

QString XmlBemFormado(const QByteArray& xml)
{
    QTemporaryFile f;
    if (!f.open())
        return s("no temporary file");
    f.write(xml);
    f.flush();
    QProcess p;
    p.start(s("xmllint"), {s("--noout"), f.fileName()});
    if (!p.waitForFinished(20000))
        return s("xmllint did not end");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}
