// One station: the program's own start from a station's installation folder (the main window's
// FormCreate with the program on a network path, the login, the window shown until its start is
// complete), then customers, their vehicles and their service orders typed one after another
// through the record classes the windows use, each save timed and written to the station's file.
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "customers/CadCli.h"
#include "customers/VeiculosCli.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "products/CadProd.h"
#include "shell/Codificacao.h"
#include "shell/DMPrincipal.h"
#include "shell/FrmPrincipal.h"
#include "shell/Instalacao.h"
#include "shell/Mensagens.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace Estacoes {

namespace {

// The station's file: every line reaches the file when written, so a kill loses none.
class TArquivoEstacao {
public:
    explicit TArquivoEstacao(const QString& caminho) : m_f(caminho)
    {
        if (!m_f.open(QIODevice::WriteOnly | QIODevice::Append))
            throw std::runtime_error(("could not write " + caminho).toStdString());
    }
    void linha(const QStringList& campos)
    {
        QStringList limpos;
        for (QString c : campos) {
            c.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            limpos << c;
        }
        m_f.write((limpos.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
        m_f.flush();
    }

private:
    QFile m_f;
};

QString agora()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

class TEstacao {
public:
    TEstacao(const QString& raiz, int k, int r, const QString& arquivo) : m_raiz(raiz), m_k(k), m_r(r), m_saida(arquivo) {}

    int Roda(int n)
    {
        m_saida.linha({QStringLiteral("ESTACAO"), QString::number(m_k), QString::number(m_r)});
        qputenv("ZAVOR_DIR", PastaEstacao(m_raiz, m_k).toLocal8Bit());
        TDMPrincipal dm(m_msg);
        TfrmPrincipal frm(dm);
        if (!abre(dm, frm))
            return 1;
        m_dm = &dm;
        int rc = 0;
        try {
            if (!produtos())
                return 1;
            m_saida.linha({QStringLiteral("INICIO"), agora()});
            TCadCli cli(dm);
            TVeiculosCli veiculos(dm);
            novaOs();
            for (int i = 0; i < n; ++i)
                umCliente(cli, veiculos, i);
            m_saida.linha({QStringLiteral("FIM"), agora()});
        } catch (const std::exception& e) {
            m_saida.linha({QStringLiteral("FALHA"), QString::fromUtf8(e.what())});
            rc = 1;
        }
        // The order window's records go before the module they were made on.
        m_pc.reset();
        m_os.reset();
        return rc;
    }

private:
    // The program's start as the station's user sees it: the main window's FormCreate with the
    // program on the server's share (a station), then the window shown until its start is done.
    // The opening log is on, so a start that fails names its last step.
    bool abre(TDMPrincipal& dm, TfrmPrincipal& frm)
    {
        QElapsedTimer t;
        t.start();
        QEventLoop laco;
        frm.FimDoPrograma = [&laco](int) { laco.quit(); };
        QObject::connect(&frm, &TfrmPrincipal::InicioConcluido, &laco, &QEventLoop::quit);
        frm.FormCreate({QStringLiteral("//SERVIDOR/QUELLOX/Quellox"), QStringLiteral("logabertura")});
        if (!frm.Encerrado() && !dm.bProblemas) {
            frm.show();
            QTimer::singleShot(120000, &laco, &QEventLoop::quit);
            if (!frm.bAberturaFinalizada && !frm.Encerrado())
                laco.exec();
        }
        // The window stays for the saves; its end is no longer this loop's.
        frm.FimDoPrograma = [](int) {};
        const QString ditasNaAbertura = Ditas(m_msg);
        if (dm.bProblemas || !frm.bAberturaFinalizada || !dm.bEstacao) {
            m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("the start failed%1 after %2: %3")
                                                        .arg(dm.bEstacao ? QString() : QStringLiteral(" (not a station)"),
                                                             ultimoPasso(), ditasNaAbertura)});
            return false;
        }
        m_saida.linha({QStringLiteral("ABERTURA"), QString::number(t.nsecsElapsed() / 1e6, 'f', 1), ditasNaAbertura});
        return true;
    }

    // The step of the opening log that failed (the one before the first "[FALSE]" or "[FALHA]"),
    // or the last one it holds.
    QString ultimoPasso() const
    {
        QFile f(Instalacao::Arquivo(QStringLiteral("LOGABERTURA.TXT")));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(no opening log)");
        QStringList passos;
        for (const QString& l : Codificacao::DeWindows1252(f.readAll()).split(QStringLiteral("\r\n")))
            if (!l.isEmpty())
                passos << l.section(QLatin1Char(';'), 0, 0);
        for (int i = 1; i < passos.size(); ++i)
            if (passos.at(i).contains(QLatin1String("[FALSE]")) || passos.at(i).contains(QLatin1String("[FALHA]")))
                return passos.at(i - 1) + QStringLiteral(" (") + passos.at(i) + QLatin1Char(')');
        return passos.isEmpty() ? QStringLiteral("(an empty opening log)") : passos.last();
    }

    int produtoPorCodigo(const QString& codigo)
    {
        QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE CM_COD_AUT = ? ORDER BY CM_COD_EST"),
                               {codigo});
        return q.next() ? q.value(0).toInt() : 0;
    }

    // The common product, made on the server PC, and the station's own, which it makes the first
    // time it runs (through the product register's record) and gives its stock.
    bool produtos()
    {
        m_codComum = produtoPorCodigo(kCodigoComum);
        if (m_codComum <= 0) {
            m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("the common product is not in the database")});
            return false;
        }
        m_codProprio = produtoPorCodigo(CodigoProprio(m_k));
        if (m_codProprio <= 0) {
            TCadProd prod(*m_dm);
            const bool ok = salva(QStringLiteral("produto"), CodigoProprio(m_k), [&] {
                bool precoOk = false;
                return prod.Insere() && prod.DefineCampo(QStringLiteral("CM_DES_PROD"), DescricaoPropria(m_k))
                    && prod.DefineCampo(QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN"))
                    && prod.DefineCampo(QStringLiteral("CM_COD_AUT"), CodigoProprio(m_k))
                    && prod.DefineCampo(QStringLiteral("CM_COD_FOR"), CodigoProprio(m_k))
                    && (prod.SaiPreco(TCadProd::TCampoPreco::Venda, kPrecoProprio, &precoOk), precoOk) && prod.Salva();
            });
            if (!ok)
                return false;
            m_codProprio = prod.Codigo();
        }
        // Its stock, once, before any line takes from it (a run killed before this gives it on
        // its next start).
        try {
            Consulta(m_dm->DBAUTO(),
                     QStringLiteral("UPDATE TAB_CAD_PROD SET CM_ENT_EST = ?, CM_QTD_EST = ?, CM_QTD_DSP = ? "
                                    "WHERE CM_COD_EST = ? AND COALESCE(CM_ENT_EST, 0) = 0"),
                     {kEstoquePropria, kEstoquePropria, kEstoquePropria, m_codProprio});
        } catch (const std::exception& e) {
            m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("the own product's stock: ") + QString::fromUtf8(e.what())});
            return false;
        }
        return true;
    }

    // One save: announced, timed, its result and what was said written. A save that says the
    // duplicate rule's refusal is told apart from other refusals.
    bool salva(const QString& tipo, const QString& id, const std::function<bool()>& passo, QString* extra = nullptr,
               bool* duplicado = nullptr)
    {
        m_saida.linha({QStringLiteral("TENTA"), tipo, id});
        m_msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        bool ok = false;
        QString excecao;
        try {
            ok = passo();
        } catch (const std::exception& e) {
            excecao = QString::fromUtf8(e.what());
        }
        const double ms = t.nsecsElapsed() / 1e6;
        QString texto = Ditas(m_msg);
        if (!excecao.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral(" / ")) + QStringLiteral("exception: ") + excecao;
        if (!ok && texto.isEmpty())
            texto = QStringLiteral("(refused without a message)");
        const bool dup = !ok && RegraDuplicado(texto);
        if (duplicado)
            *duplicado = dup;
        m_saida.linha({QStringLiteral("SALVA"), tipo, QString::number(ms, 'f', 2),
                       ok ? QStringLiteral("OK") : dup ? QStringLiteral("DUPLICADO") : QStringLiteral("RECUSA"), id,
                       extra ? *extra : QString(), texto});
        return ok;
    }

    // The customer typed by another station first: the one this station's user would pick.
    int clienteExistente(const QString& nome, const QString& cpf)
    {
        QSqlQuery q = Consulta(m_dm->DBAUTO(),
                               QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = ? AND CM_CNPJ_CLI = ? ORDER BY CM_COD_CLI"),
                               {nome, cpf});
        return q.next() ? q.value(0).toInt() : 0;
    }

    void novaOs()
    {
        m_pc.reset();
        m_os = std::make_unique<TOs>(*m_dm);
        m_pc = std::make_unique<TPecOs>(*m_dm, *m_os);
        m_pc->LeDireitos();
    }

    // A refused order is cancelled, as its user would after the notice; one that will not go
    // leaves the window to a fresh order record.
    void descartaOs()
    {
        if (m_pc->Editando())
            m_pc->Cancela();
        if (!m_os->NaoSalva())
            return;
        m_msg.respostas = {true};
        salva(QStringLiteral("os-cancela"), m_placa, [&] { return m_os->Cancela(); });
        m_msg.respostas.clear();
        if (m_os->NaoSalva())
            novaOs();
    }

    void umCliente(TCadCli& cli, TVeiculosCli& veiculos, int i)
    {
        const bool comum = Comum(i);
        const QString nome = comum ? NomeComum(i) : NomeProprio(m_k, m_r, i);
        const QString cpf = comum ? CpfComum(i) : CpfProprio(m_k, m_r, i);
        m_placa = Placa(m_k, m_r, i);

        // The customer register: "Novo", the name and CPF typed, "Salvar".
        bool duplicado = false;
        cli.sPessoa = QStringLiteral("F");
        const bool salvou = salva(
            QStringLiteral("cliente"), nome,
            [&] {
                return cli.Insere() && cli.DefineCampo(QStringLiteral("CM_RAZ_SOC"), nome) && cli.DefineCampo(QStringLiteral("CM_CNPJ_CLI"), cpf)
                    && cli.Salva();
            },
            nullptr, &duplicado);
        int codCli = salvou ? cli.Codigo() : 0;
        if (!salvou) {
            cli.Cancela();
            if (!duplicado)
                return;
            codCli = clienteExistente(nome, cpf);
            if (codCli <= 0) {
                m_saida.linha({QStringLiteral("SALVA"), QStringLiteral("cliente"), QStringLiteral("0"), QStringLiteral("RECUSA"), nome, QString(),
                               QStringLiteral("refused as a duplicate of a customer that is not there")});
                return;
            }
        }

        // The customer's vehicle, from the register's vehicles panel.
        int codVec = 0;
        TVeiculoCli v;
        v.sPlaca = m_placa;
        v.iCodMontadora = 1;
        v.iCodModelo = 1;
        v.sAnoModelo = QStringLiteral("2015");
        if (!salva(QStringLiteral("veiculo"), m_placa, [&] {
                TVeiculosCli::TDestino d;
                d.iCodCli = codCli;
                codVec = veiculos.Salva(v, d);
                return codVec > 0;
            }))
            return;

        // The order window: "Novo" for the customer and vehicle, two product lines typed in the
        // products page (the common product and the station's own), then "Salvar".
        m_dm->dCodCliente = codCli;
        m_dm->dCodigoControle = codVec;
        if (!salva(QStringLiteral("os-novo"), m_placa, [&] { return m_os->Novo(); })) {
            descartaOs();
            return;
        }
        m_pc->Abre();
        struct TLinha {
            int iCodEst;
            QString sDescricao;
            double dQtd, dValor;
        };
        const TLinha linhas[] = {{m_codComum, DescricaoComum(), kQtdComum, kPrecoComum},
                                 {m_codProprio, DescricaoPropria(m_k), kQtdPropria, kPrecoProprio}};
        for (const TLinha& l : linhas) {
            const bool ok = salva(QStringLiteral("linha"), m_placa, [&] {
                if (!m_pc->Insere())
                    return false;
                m_pc->Define(QStringLiteral("CM_QTD_POS"), l.dQtd);
                m_pc->Define(QStringLiteral("CM_UNI_PEC"), QStringLiteral("UN"));
                m_pc->Define(QStringLiteral("CM_DES_PEC"), l.sDescricao);
                m_pc->Define(QStringLiteral("CM_VAL_UNI"), l.dValor);
                m_pc->Define(QStringLiteral("CM_COD_EST"), l.iCodEst);
                return m_pc->Salva();
            });
            if (!ok) {
                descartaOs();
                return;
            }
        }
        QString extra;
        const bool ok = salva(
            QStringLiteral("os-salva"), m_placa,
            [&] {
                const bool r = m_pc->SaiDaGrade() && m_os->Salva();
                if (r)
                    extra = QStringLiteral("%1:%2").arg(m_os->Codigo()).arg(m_os->Numero());
                return r;
            },
            &extra);
        if (!ok)
            descartaOs();
    }

    QString m_raiz;
    int m_k, m_r;
    TArquivoEstacao m_saida;
    TMensagensRoteiro m_msg;
    TDMPrincipal* m_dm = nullptr;
    std::unique_ptr<TOs> m_os;
    std::unique_ptr<TPecOs> m_pc;
    int m_codComum = 0, m_codProprio = 0;
    QString m_placa;
};

} // namespace

int Estacao(const QString& raiz, int k, int r, int n, const QString& arquivo)
{
    TEstacao e(raiz, k, r, arquivo);
    return e.Roda(n);
}

} // namespace Estacoes
