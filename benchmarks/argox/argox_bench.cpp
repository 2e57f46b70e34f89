// The Argox labels benchmark program.
//   argox_bench gera <folder> [products]   the database: products with maker, location and
//                                          application, and model 1 ("BENCH", 3 across, six fields)
//   argox_bench mede <folder> [runs]       one label of every product: the print run into a file,
//                                          in PPLA and PPLB, and the command text alone
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "products/ArgoxComandos.h"
#include "products/ArgoxImpressao.h"
#include "products/EtiquetasArgox.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 100;

int gera(const QString& pasta, int produtos)
{
    TMensagensConsole msg;
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    bool ok = ExecutaCarga(db, saida, "makers and locations",
                           QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
                                          "INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (:I, 'FABRICANTE ' || :I); "
                                          "INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (:I, 'CORREDOR ' || :I); "
                                          "I = I + 1; END END"));
    ok = ok
         && ExecutaCarga(db, saida, "products",
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR, "
                                        "CM_COD_FAB, CM_COD_LOC, CM_LOC_EST) VALUES (:I, 'FILTRO DE OLEO \"LINHA\" ' || :I, "
                                        "'L' || :I, 'F-' || :I, 7890000000000 + :I, MOD(:I, 20) + 1, MOD(:I, 20) + 1, 'B' || :I); "
                                        "INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) "
                                        "VALUES (:I, :I, 'GOL, PARATI, SAVEIRO 1.6 ' || :I); I = I + 1; END END")
                             .arg(produtos));
    ok = ok
         && ExecutaCarga(db, saida, "label model",
                         QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                        "INSERT INTO TAB_MOD_ETQ_ARGOX (CM_COD_MOD_ETQ_ARGOX, CM_NOME_MOD, CM_QTD_LINHA, "
                                        "CM_LARGURA, CM_DISTANCIA_ENTRE, CM_MARGEM, CM_ALTURA, CM_DIST_VERTICAL, "
                                        "CM_LARGURA_PIXEL, CM_ALTURA_PIXEL) VALUES (1, 'BENCH', 3, 35, 2, 3, 25, 3, 2, 2); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (1, 1, 1, 'Descrição', 26, 1, 1, 1, 1, 1, 18, 0, -1, NULL, 60, 'sem texto'); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (2, 1, 2, 'Cód. Loja', 20, 1, 2, 1, 1, 1, 14, 0, -1, NULL, 60, 'sem texto'); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (3, 1, 5, 'Cód. Barras', 100, 1, 1, 0, 0, 2, 4, 0, 9, NULL, 50, 'com texto'); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (4, 1, 6, 'Localização', 20, 1, 1, 1, 1, 20, 14, 0, -1, NULL, 60, 'sem texto'); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (5, 1, 7, 'Aplicação', 26, 1, 1, 1, 1, 1, 22, 0, -1, NULL, 60, 'sem texto'); "
                                        "INSERT INTO TAB_CAMPOS_MODELO_ARGOX VALUES (6, 1, 8, 'Fabricante', 20, 1, 1, 1, 1, 1, 2, 0, -1, NULL, 60, 'sem texto'); "
                                        "END"));
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QStringList lista;
    {
        QSqlQuery q(dm.DBAUTO());
        if (!q.exec(QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_PROD ORDER BY CM_COD_EST")))
            return 1;
        while (q.next())
            lista << q.value(0).toString() + QStringLiteral(";1");
    }
    if (lista.isEmpty()) {
        saida << "no products in " << pasta << Qt::endl;
        return 1;
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("etiquetas.prn"));
    saida << "Argox labels: " << lista.size() << " labels, one product each, 3 across" << Qt::endl;
    for (const bool ppla : {true, false}) {
        TPedidoArgox p;
        p.bPPLA = ppla;
        p.bPPLB = !ppla;
        p.iCodModelo = 1;
        p.sCaminhoImpressora = arquivo;
        p.MemoEtiquetas = lista;
        TFalhas falhas;
        qint64 bytes = 0;
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                TImpressaoArgox run(dm);
                if (!run.ImprimeEtiquetas(p))
                    falhas.conta(msg.Textos().join(QStringLiteral(" | ")));
                return double(run.Linhas().size());
            },
            [&] {
                bytes = QFile(arquivo).size();
                QFile::remove(arquivo);
            });
        saida << LinhaCronometragem(ppla ? QStringLiteral("print run, PPLA") : QStringLiteral("print run, PPLB"), c,
                                    QStringLiteral("; %1 bytes").arg(bytes))
              << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    }

    // The text alone, from products already read.
    TEtiquetasArgox tabelas(dm);
    const Argox::TModelo modelo = *tabelas.Modelo(1);
    QList<Argox::TCampo> campos = tabelas.Campos(1);
    Argox::OrdenaCampos(campos, Argox::TLinguagem::PPLB);
    TImpressaoArgox leitor(dm);
    QHash<QString, QVariantMap> produtos;
    for (const QString& l : lista)
        produtos.insert(Argox::PegaCSV(1, l), leitor.Produto(Argox::PegaCSV(1, l)));
    qint64 texto = 0;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        const QStringList linhas = Argox::LinhasDeEtiquetas(lista, modelo.iQtdLinha);
        texto = 0;
        for (const QString& l : linhas)
            texto += Argox::Trabalho(Argox::TLinguagem::PPLB, modelo, campos, l,
                                     [&produtos](const QString& k) { return produtos.value(k); })
                         .size();
        return double(linhas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("command text alone, PPLB"), c, QStringLiteral("; %1 bytes").arg(texto))
          << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("argox_bench gera <folder> [products] | mede <folder> [runs]"),
                                  gera, 1000, mede, 31);
}
