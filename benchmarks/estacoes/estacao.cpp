// One station: the program's own start from a station's installation folder (the main window's
// FormCreate with the program on a network path, the login, the window shown until its start is
// complete) and its register opened for the day, then every sales quote the server PC saved tried
// in a shuffled order of its own ("Converter..."), every walk-in budget ("Transformar em OS") and
// every cheque ("Baixa" in the cheque control) likewise, then customers, their vehicles and their service
// orders typed one after another through the record classes the windows use, and each order sent
// to the cash, invoiced, paid and concluded through the cash classes; after each customer a counter
// sale of the common product, left open, received through the same cash steps or cancelled. Each
// save timed and written to the station's file.
#include "estacoes_bench.h"

#include "../comum/Ditas.h"
#include "../comum/RetornoItau.h"

#include "books/GeradorSped.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "cash/AbreCaixa.h"
#include "invoicing/Caixa.h"
#include "invoicing/ConcluiFatura.h"
#include "invoicing/Fatura.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/RecebeCarteira.h"
#include "invoicing/LancDin.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "customers/CadCli.h"
#include "customers/VeiculosCli.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "payables/PgtFornec.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/TotaisFatura.h"
#include "products/CadProd.h"
#include "receivables/CtrChq.h"
#include "sales/CancelamentoVenda.h"
#include "sales/ItensVenda.h"
#include "orders/EfetivaOrc.h"
#include "sales/Orcamento.h"
#include "sales/OrcamentoConversao.h"
#include "sales/RecebimentoVenda.h"
#include "sales/Venda.h"
#include "layouts/boleto/Boleto.h"
#include "receivables/EdtParcelaBlt.h"
#include "slips/Boletos.h"
#include "slips/CtrRemessas.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmDMGeraBoleto.h"
#include "slips/Retorno.h"
#include "payables/FluxoCaixa.h"
#include "payables/FrmDMImpNovoFluxo.h"
#include "payables/ImpFluxo.h"
#include "staff/CadProfissionais.h"
#include "staff/PagtoProf.h"
#include "staff/Vales.h"
#include "purchasing/ImportaXml.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "principal/FrmPrincipal.h"
#include "core/Instalacao.h"
#include "ui/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

namespace Estacoes {

namespace {

QString agora()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

class TEstacao {
public:
    TEstacao(const QString& raiz, int k, int r, const QString& arquivo)
        : m_raiz(raiz), m_k(k), m_r(r), m_arquivo(arquivo), m_saida(arquivo) {}

    int Roda(int n)
    {
        m_saida.linha({QStringLiteral("ESTACAO"), QString::number(m_k), QString::number(m_r)});
        qputenv("ZAVOR_DIR", PastaEstacao(m_raiz, m_k).toLocal8Bit());
        AoRepetir = [this](const QString& sOnde, const QString& sMensagem) {
            m_saida.linha({QStringLiteral("REPETE"), sOnde, QString(), sMensagem});
        };
        // A commit whose answer the restart took waits for the server and then goes on, with
        // nothing to repeat: the wait is how such a station met the restart.
        fb::DefineAvisoEspera([this, esperou = qint64(0)](qint64 ms) mutable {
            if (ms >= 0) {
                esperou = ms;
                return;
            }
            m_saida.linha({QStringLiteral("ESPERA"), QString::number(esperou)});
            esperou = 0;
        });
        // A start the server's restart cut short is started again a moment later, as the user
        // does when told the server did not answer.
        std::unique_ptr<TDMPrincipal> pdm;
        std::unique_ptr<TfrmPrincipal> pfrm;
        for (int i = 0;; ++i) {
            pdm = std::make_unique<TDMPrincipal>(m_msg);
            pfrm = std::make_unique<TfrmPrincipal>(*pdm);
            QString falha, ditas;
            if (abre(*pdm, *pfrm, falha, ditas))
                break;
            // The start's own notice when the server does not answer: the user starts again.
            // What the start said, or what it failed on.
            const QString disse = ditas + QLatin1Char(' ') + falha;
            if (i >= kRepeticoesAposCorte
                || !(CortadoPeloReinicio(disse) || disse.contains(QStringLiteral("Não foi possível comunicar com o banco de dados")))) {
                m_saida.linha({QStringLiteral("FALHA"), falha});
                return 1;
            }
            AoRepetir(QStringLiteral("inicio"), ditas);
            pfrm.reset();
            pdm.reset();
            m_msg.ditas.clear();
            PausaAposCorte();
        }
        TDMPrincipal& dm = *pdm;
        TfrmPrincipal& frm = *pfrm;
        m_dm = &dm;
        int rc = 0;
        try {
            // The first looks after the start, cut short by the server's restart, are taken again
            // as the user opens the window again.
            if (!RepeteAposCorte(QStringLiteral("inicio-produtos"), [&] { return produtos(); })
                || !RepeteAposCorte(QStringLiteral("inicio-caixa"), [&] { return abreCaixa(); }))
                return 1;
            m_saida.linha({QStringLiteral("INICIO"), agora()});
            converteOrcamentos();
            efetivaAvulsos();
            recebeCarteiras();
            baixaCheques();
            pagaEntradasFornec();
            cadastraProfissionais();
            pagaProfissionais();
            imprimeFluxos();
            emiteBoletos();
            remessaERetorno();
            importaXmls();
            // The steps between the saves read and make what they need again when the server's
            // restart cut them short, as the user opens the window again.
            m_nfe = RepeteAposCorte(QStringLiteral("modulo-nfe"), [&] { return std::make_unique<TNFeEstacao>(dm, m_msg, m_raiz); });
            retomaDocumentos(false);
            transmiteNFes(n);
            emiteNFSes(n);
            geraLivro();
            RepeteAposCorte(QStringLiteral("modulo-nfce"), [&] { m_nfe->ModoNFCe(); });
            retomaDocumentos(true);
            // The counter's windows, opened again when the restart cut their opening short (a
            // station slower than the others may still be opening them when it comes).
            std::unique_ptr<TCadCli> cli;
            std::unique_ptr<TVeiculosCli> veiculos;
            RepeteAposCorte(QStringLiteral("inicio-vendas"), [&] {
                m_itens.reset();
                veiculos.reset();
                cli = std::make_unique<TCadCli>(dm);
                veiculos = std::make_unique<TVeiculosCli>(dm);
                novaOs();
                m_venda = std::make_unique<TVenda>(dm);
                m_itens = std::make_unique<TItensVenda>(dm, *m_venda);
                m_itens->LeDireitos();
            });
            // The counter and the cash from here on: the server's restart waits for it.
            m_saida.linha({QStringLiteral("VENDAS"), agora()});
            for (int i = 0; i < n; ++i) {
                umCliente(*cli, *veiculos, i);
                umaVenda(i);
            }
            retransmiteNFCes();
            m_saida.linha({QStringLiteral("FIM"), agora()});
        } catch (const std::exception& e) {
            m_saida.linha({QStringLiteral("FALHA"), QString::fromUtf8(e.what())});
            rc = 1;
        }
        // The order window's records and the cash screen go before the module they were made on.
        m_pc.reset();
        m_os.reset();
        m_itens.reset();
        m_venda.reset();
        m_caixa.reset();
        m_nfe.reset();
        return rc;
    }

private:
    // The saves (kind, id) this station's earlier runs were killed in, of one of `tipos`, in the
    // runs' order: what the killed program left for the next start.
    QList<QPair<QString, QString>> cortadasAntes(const QStringList& tipos) const
    {
        QList<QPair<QString, QString>> r;
        const QDir pasta = QFileInfo(m_arquivo).dir();
        for (int antes = 1; antes < m_r; ++antes) {
            const QString arquivo = pasta.filePath(QStringLiteral("estacao%1-r%2.txt").arg(m_k).arg(antes, 2, 10, QLatin1Char('0')));
            if (!QFileInfo::exists(arquivo))
                continue;
            const TRodada rodada = LeRodada(arquivo);
            if (!rodada.bFim && tipos.contains(rodada.sTipoNoAr))
                r.append({rodada.sTipoNoAr, rodada.sIdNoAr});
        }
        return r;
    }

    // The NF-e (bNFCe: the NFC-e) whose send a kill of an earlier run cut short, taken up as its
    // user does at the next start: opened again and "Transmitir", which consults the authority
    // first when it had gone (and the control's "Consultar" when the message says so). One that a
    // run before took up, or that the kill left unmade, is left as it is.
    void retomaDocumentos(bool bNFCe)
    {
        const QStringList tipos = bNFCe ? QStringList{QStringLiteral("nfce"), QStringLiteral("nfce-retransmite"), QStringLiteral("nfce-retoma")}
                                        : QStringList{QStringLiteral("nfe"), QStringLiteral("nfe-retoma")};
        for (const auto& [tipo, id] : cortadasAntes(tipos)) {
            const int iCodDanfe = RepeteAposCorte(QStringLiteral("retoma-documento"), [&, tipo = tipo, id = id] {
                if (tipo != QLatin1String("nfe") && tipo != QLatin1String("nfce"))
                    return id.toInt(); // a document's own key
                QSqlQuery q = Consulta(m_dm->DBAUTO(),
                                       tipo == QLatin1String("nfe")
                                           ? QStringLiteral("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE CM_COD_OS = ?")
                                           : QStringLiteral("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_NFCE WHERE CM_COD_FATURA = ?"),
                                       {id.toInt()});
                return q.next() ? q.value(0).toInt() : 0;
            });
            if (iCodDanfe <= 0)
                continue;
            const QString status = RepeteAposCorte(QStringLiteral("retoma-documento"), [&] { return StatusLoteNFeBench(*m_dm, iCodDanfe); });
            if (status == QLatin1String("AT") || status == QLatin1String("CN"))
                continue;
            QString extra;
            salva(bNFCe ? QStringLiteral("nfce-retoma") : QStringLiteral("nfe-retoma"), QString::number(iCodDanfe), [&] {
                return bNFCe ? m_nfe->RetransmiteNFCe(iCodDanfe, extra) : m_nfe->RetransmiteNFe(iCodDanfe, extra);
            }, &extra);
        }
    }

    // The NF-e of orders of the station's own, each made and then transmitted.
    void transmiteNFes(int n)
    {
        for (int j = 0; j < NFeDaRodada(n); ++j) {
            const int iCodOS = RepeteAposCorte(QStringLiteral("ordem-nfe"), [&] { return m_nfe->NovaOrdem(); });
            QString extra;
            // Cut short by the server's restart after its NF-e was made: that one opened again
            // and "Transmitir", not a second NF-e of the order.
            int iCodDanfeFeita = 0;
            salva(
                QStringLiteral("nfe"), QString::number(iCodOS),
                [&] {
                    if (iCodDanfeFeita <= 0)
                        return m_nfe->Transmite(iCodOS, extra);
                    // Authorised and recorded before the cut: the NF-e control shows it so, and
                    // nothing is sent again.
                    QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT CM_NUM_NF, CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                           {iCodDanfeFeita});
                    if (q.next() && !q.value(1).toString().trimmed().isEmpty()) {
                        extra = QStringLiteral("%1:%2").arg(iCodDanfeFeita).arg(qRound64(q.value(0).toDouble()));
                        return true;
                    }
                    return m_nfe->RetransmiteNFe(iCodDanfeFeita, extra);
                },
                &extra,
                nullptr, [&] { iCodDanfeFeita = danfeFeita(extra); });
        }
    }

    // The NFS-e of orders of the station's own, then of the orders every station tries.
    void emiteNFSes(int n)
    {
        TNFSeEstacao nfse(*m_dm, m_msg, m_raiz);
        for (int j = 0; j < NFSeDaRodada(n); ++j) {
            const int iCodOS = RepeteAposCorte(QStringLiteral("ordem-nfse"), [&] { return nfse.NovaOrdem(); });
            QString extra;
            salva(QStringLiteral("nfse"), QString::number(iCodOS), [&] { return nfse.Emite(iCodOS, extra); }, &extra);
        }
        QList<int> comuns = LeOrdensNFSeComuns(m_raiz);
        std::shuffle(comuns.begin(), comuns.end(), std::mt19937(unsigned(m_k * 7919 + m_r)));
        for (const int iCodOS : std::as_const(comuns)) {
            QString extra;
            salva(QStringLiteral("nfse-comum"), QString::number(iCodOS), [&] { return nfse.EmiteComum(iCodOS, extra); }, &extra);
        }
        // Each family's provider: first what an earlier run of this station left unissued.
        for (const QString& familia : FamiliasNFSe()) {
            TNFSeFamiliaEstacao f(familia, *m_dm, m_msg, m_raiz, m_k);
            for (const int iCodRps : RepeteAposCorte(QStringLiteral("pendentes-nfse"), [&] { return f.Pendentes(); })) {
                QString extra;
                salva(f.Tipo() + QStringLiteral("-retoma"), QString::number(iCodRps), [&] {
                    // Told that the killed run's send may still be on its way (its time limit not
                    // passed yet), the user waits a moment and presses "Emitir" again.
                    for (int vez = 0;; ++vez) {
                        const qsizetype antes = m_msg.ditas.size();
                        if (f.Retoma(iCodRps, extra))
                            return true;
                        const bool espera = std::any_of(m_msg.ditas.cbegin() + antes, m_msg.ditas.cend(), [](const auto& d) {
                            return d.texto.contains(QStringLiteral("Aguarde alguns instantes e clique em emitir novamente"));
                        });
                        if (!espera || vez >= 90)
                            return false;
                        QThread::msleep(1000);
                    }
                }, &extra);
            }
            for (int j = 0; j < NFSeDaRodada(n); ++j) {
                const int iCodOS = RepeteAposCorte(QStringLiteral("ordem-nfse"), [&] { return nfse.NovaOrdem(); });
                QString extra;
                salva(f.Tipo(), QString::number(iCodOS), [&] { return f.Emite(iCodOS, extra); }, &extra);
            }
            for (const int iCodRps : f.Comuns(unsigned(m_k * 104729 + m_r))) {
                QString extra;
                salva(f.Tipo() + QStringLiteral("-comum"), QString::number(iCodRps), [&] { return f.Retoma(iCodRps, extra); }, &extra);
            }
        }
    }

    // The NFC-e of an invoice just concluded (one document, "OS" or "VENDA"), made as receiving
    // makes it and transmitted; the offline ones kept for their re-send.
    void nfce(int iCodFatura, const QString& sTipoDoc, int iCodDoc, int iCodCli)
    {
        const bool bOffline = NFCeOffline(m_k, m_nfces++);
        const QString sLista = (sTipoDoc == QLatin1String("OS") ? QStringLiteral("OS:%1;") : QStringLiteral("VND:%1;")).arg(iCodDoc);
        QString extra;
        // A try the server's restart cut short after its NFC-e was made: the cashier presses
        // "NFC-e" again, which opens that one, and "Transmitir".
        int iCodDanfeFeita = 0;
        const bool ok = salva(
            QStringLiteral("nfce"), QString::number(iCodFatura),
            [&] {
                if (iCodDanfeFeita <= 0)
                    return m_nfe->TransmiteNFCe(iCodFatura, sLista, iCodCli, bOffline, extra);
                // Authorised (or kept offline) and recorded before the cut: nothing is sent again.
                QSqlQuery q = Consulta(m_dm->DBAUTO(),
                                       QStringLiteral("SELECT C.CM_NUM_NF, C.CM_CHA_VE_NFE, (SELECT FIRST 1 L.CM_STA_TUS FROM TAB_LOTE_DANFE L "
                                                      "WHERE L.CM_COD_DANFE = C.CM_COD_DANFE) FROM TAB_CAB_DANFE C WHERE C.CM_COD_DANFE = ?"),
                                       {iCodDanfeFeita});
                const QString antes = q.next() ? q.value(2).toString().trimmed() : QString();
                if (antes == QLatin1String("AT") || (bOffline && antes == QLatin1String("AO"))) {
                    extra = QStringLiteral("%1:%2:%3:%4").arg(iCodDanfeFeita).arg(qRound64(q.value(0).toDouble())).arg(antes, q.value(1).toString().trimmed());
                    return true;
                }
                m_nfe->RetransmiteNFCe(iCodDanfeFeita, extra);
                const QString status = extra.section(QLatin1Char(':'), 2, 2);
                return status == QLatin1String("AT") || (bOffline && status == QLatin1String("AO"));
            },
            &extra, nullptr, [&] {
                RepeteAposCorte(QStringLiteral("nfce-feita"), [&] {
                    iCodDanfeFeita = danfeFeita(extra);
                    // Cut before the window told its key: "NFC-e" pressed again opens the
                    // invoice's NFC-e ("Essa fatura já possui uma NFC-e").
                    if (iCodDanfeFeita <= 0)
                        iCodDanfeFeita = Sql::Primeiro(m_dm->DBAUTO(),
                                                       QStringLiteral("SELECT FIRST 1 CM_COD_DANFE FROM TAB_CTR_NFCE WHERE CM_COD_FATURA = ? "
                                                                      "ORDER BY CM_COD_DANFE DESC"),
                                                       {iCodFatura})
                                             .toInt();
                });
            });
        if (ok && bOffline && extra.section(QLatin1Char(':'), 2, 2) == QLatin1String("AO"))
            m_offline << extra.section(QLatin1Char(':'), 0, 0).toInt();
    }

    // The NF-e or NFC-e a cut try made and kept (its key the first field of extra), 0 when none.
    int danfeFeita(const QString& extra)
    {
        const int iCodDanfe = extra.section(QLatin1Char(':'), 0, 0).toInt();
        if (iCodDanfe <= 0)
            return 0;
        QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
        return q.next() ? iCodDanfe : 0;
    }

    // The CF-e of the latest concluded invoice without one, made and transmitted as receiving's
    // "SAT" does it.
    void sat()
    {
        const int iCodFatura = RepeteAposCorte(QStringLiteral("fatura-sat"), [&] { return UltimaFaturaSemSAT(*m_dm); });
        if (iCodFatura <= 0)
            return;
        QString extra;
        // The SAT ended in São Paulo on 2026-01-01: the cashier who presses "SAT" on the day's
        // invoice is told so, and no CF-e is made (the day's check then finds none of this run's).
        if (QDate::currentDate() >= QDate(2026, 1, 1)) {
            m_msg.ditas.clear();
            bool bPerdeu = false;
            bool ok = false;
            try {
                ok = TransmiteSAT(*m_dm, m_msg, m_raiz, iCodFatura, extra, bPerdeu);
            } catch (const std::exception&) {
            }
            const QString dito = Ditas(m_msg);
            if (ok || !dito.contains(QString::fromUtf8("O SAT CF-e não pode mais ser emitido")))
                m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("SAT CF-e de %1 não recusado depois do fim do SAT: %2")
                                                              .arg(iCodFatura)
                                                              .arg(dito)});
            return;
        }
        // A send the restart cut may have issued and stored its CF-e: the user sees it issued
        // on the invoice and presses nothing again.
        const auto emitido = [&] {
            const int iCodSAT = extra.section(QLatin1Char(':'), 0, 0).toInt();
            const QString estado = iCodSAT > 0 ? EstadoCFeBench(*m_dm, iCodSAT) : QString();
            if (estado.section(QLatin1Char(':'), 1, 1) != QLatin1String("EM"))
                return false;
            extra = estado;
            return true;
        };
        salva(QStringLiteral("sat"), QString::number(iCodFatura), [&] {
            bool bPerdeu = false;
            const bool ok = TransmiteSAT(*m_dm, m_msg, m_raiz, iCodFatura, extra, bPerdeu);
            m_perdeu = bPerdeu;
            return ok;
        }, &extra, nullptr, {}, emitido);
    }

    // "Transmitir" again of every NFC-e this run kept offline, once the authority is in reach.
    void retransmiteNFCes()
    {
        for (const int iCodDanfe : std::as_const(m_offline)) {
            QString extra;
            salva(QStringLiteral("nfce-retransmite"), QString::number(iCodDanfe),
                  [&] { return m_nfe->RetransmiteNFCe(iCodDanfe, extra); }, &extra);
        }
        m_offline.clear();
    }

    // The program's start as the station's user sees it: the main window's FormCreate with the
    // program on the server's share (a station), then the window shown until its start is done.
    // The opening log is on, so a start that fails names its last step.
    // False with the failure's line and what the program said while it started.
    bool abre(TDMPrincipal& dm, TfrmPrincipal& frm, QString& falha, QString& ditasNaAbertura)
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
        ditasNaAbertura = Ditas(m_msg);
        if (dm.bProblemas || !frm.bAberturaFinalizada || !dm.bEstacao) {
            falha = QStringLiteral("the start failed%1 after %2: %3")
                        .arg(dm.bEstacao ? QString() : QStringLiteral(" (not a station)"), ultimoPasso(), ditasNaAbertura);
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

    // The open order's lines of a product, as its grid shows them once read again.
    int linhasDoProduto(int iCodEst)
    {
        QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST = ?"),
                               {m_os->Codigo(), iCodEst});
        return q.next() ? q.value(0).toInt() : 0;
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
                    && prod.DefineCampo(QStringLiteral("CM_NCM"), kNcmBench) && prod.DefineCampo(QStringLiteral("CM_ORI_GEM"), QStringLiteral("0"))
                    && prod.DefineCampo(QStringLiteral("CM_ICMS_NFCE_PDR"), QStringLiteral("S"))
                    && (prod.SaiPreco(TCadProd::TCampoPreco::Venda, kPrecoProprio, &precoOk), precoOk) && prod.Salva();
            });
            if (!ok)
                return false;
            m_codProprio = prod.Codigo();
        }
        // Its stock, once, before any line takes from it (a run killed before this gives it on
        // its next start).
        Consulta(m_dm->DBAUTO(),
                 QStringLiteral("UPDATE TAB_CAD_PROD SET CM_ENT_EST = ?, CM_QTD_EST = ?, CM_QTD_DSP = ? "
                                "WHERE CM_COD_EST = ? AND COALESCE(CM_ENT_EST, 0) = 0"),
                 {kEstoquePropria, kEstoquePropria, kEstoquePropria, m_codProprio});
        return true;
    }

    // One save: announced, timed, its result and what was said written. A save that says the
    // duplicate rule's refusal is told apart from other refusals.
    // An operation the server's restart cut short is repeated as its user does after the
    // message: a moment later, the same answers ready, from the window as the cut left it
    // (desfaz, when given, first takes back what the window kept of the try, as Esc does). Its
    // unit of work kept nothing, so the repeat saves it once; each repeat is a "REPETE" line.
    // gravado, when given, is what the user looks at first (the window reloaded once the
    // connection is back): a try the cut left stored is not made again, and is an "ACHADO" line.
    bool salva(const QString& tipo, const QString& id, const std::function<bool()>& passo, QString* extra = nullptr,
               bool* duplicado = nullptr, const std::function<void()>& desfaz = {}, const std::function<bool()>& gravado = {})
    {
        m_saida.linha({QStringLiteral("TENTA"), tipo, id});
        const auto respostas = m_msg.respostas;
        const auto valores = m_msg.valores;
        const auto datas = m_msg.datas;
        const auto quantidades = m_msg.quantidades;
        const auto letras = m_msg.letras;
        QElapsedTimer t;
        bool ok = false;
        QString excecao, texto;
        // What the try the restart cut short said: a repeat refused with nothing said is told
        // with it, so that the day's report shows what the user last read.
        QString ditoAntes;
        double ms = 0;
        for (int vez = 0;; ++vez) {
            m_msg.ditas.clear();
            t.start();
            ok = false;
            m_perdeu = false;
            excecao.clear();
            try {
                ok = passo();
            } catch (const std::exception& e) {
                excecao = QString::fromUtf8(e.what());
            }
            ms = t.nsecsElapsed() / 1e6;
            texto = Ditas(m_msg);
            if (!excecao.isEmpty())
                texto += (texto.isEmpty() ? QString() : QStringLiteral(" / ")) + QStringLiteral("exception: ") + excecao;
            if (ok || vez >= kRepeticoesAposCorte || !CortadoPeloReinicio(texto))
                break;
            m_saida.linha({QStringLiteral("REPETE"), tipo, id, texto});
            ditoAntes = texto;
            PausaAposCorte();
            if (desfaz)
                desfaz();
            if (gravado && RepeteAposCorte(tipo + QStringLiteral("-confere"), gravado)) {
                m_saida.linha({QStringLiteral("ACHADO"), tipo, id, texto});
                ok = true;
                break;
            }
            m_msg.respostas = respostas;
            m_msg.valores = valores;
            m_msg.datas = datas;
            m_msg.quantidades = quantidades;
            m_msg.letras = letras;
        }
        if (!ok && texto.isEmpty())
            texto = ditoAntes.isEmpty() ? QStringLiteral("(refused without a message)")
                                        : QStringLiteral("(refused without a message, repeated after: %1)").arg(ditoAntes);
        const bool dup = !ok && RegraDuplicado(texto);
        if (duplicado)
            *duplicado = dup;
        m_diaFechado = !ok && !dup && DiaFechado(texto);
        m_saida.linha({QStringLiteral("SALVA"), tipo, QString::number(ms, 'f', 2),
                       ok    ? QStringLiteral("OK")
                       : dup ? QStringLiteral("DUPLICADO")
                       : m_perdeu && excecao.isEmpty() ? QStringLiteral("PERDEU")
                       : m_diaFechado ? QStringLiteral("DIAFECHADO")
                                      : QStringLiteral("RECUSA"),
                       id, extra ? *extra : QString(), texto});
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
            nullptr, &duplicado, [&] { cli.Cancela(); });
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
        if (m_codMontadora <= 0) {
            // The model the server PC made, of a maker the new database started with.
            QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT CM_COD_MONTADORA FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 1"));
            m_codMontadora = q.next() ? q.value(0).toInt() : 0;
        }
        v.iCodMontadora = m_codMontadora;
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
        m_os->iCodCliNovo = codCli;
        m_os->iCodCtrNovo = codVec;
        if (!salva(QStringLiteral("os-novo"), m_placa, [&] { return m_os->Novo(); }, nullptr, nullptr, {},
                   // The new order stored, its reading back cut: the window shows it being made.
                   [&] { return m_os->NaoSalva() && m_os->Codigo() > 0 && m_os->Abre(m_os->Codigo()); })) {
            descartaOs();
            return;
        }
        RepeteAposCorte(QStringLiteral("linhas-abre"), [&] { m_pc->Abre(); });
        struct TLinha {
            int iCodEst;
            QString sDescricao;
            double dQtd, dValor;
        };
        const TLinha linhas[] = {{m_codComum, DescricaoComum(), kQtdComum, kPrecoComum},
                                 {m_codProprio, DescricaoPropria(m_k), kQtdPropria, kPrecoProprio}};
        for (const TLinha& l : linhas) {
            const int antes = RepeteAposCorte(QStringLiteral("linha-confere"), [&] { return linhasDoProduto(l.iCodEst); });
            const bool ok = salva(QStringLiteral("linha"), m_placa, [&] {
                if (!m_pc->Insere())
                    return false;
                m_pc->Define(QStringLiteral("CM_QTD_POS"), l.dQtd);
                m_pc->Define(QStringLiteral("CM_UNI_PEC"), QStringLiteral("UN"));
                m_pc->Define(QStringLiteral("CM_DES_PEC"), l.sDescricao);
                m_pc->Define(QStringLiteral("CM_VAL_UNI"), l.dValor);
                m_pc->Define(QStringLiteral("CM_COD_EST"), l.iCodEst);
                return m_pc->Salva();
            }, nullptr, nullptr, [&] {
                if (m_pc->Editando())
                    m_pc->Cancela();
            }, [&] {
                if (linhasDoProduto(l.iCodEst) <= antes)
                    return false;
                m_pc->Abre();
                return true;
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
            &extra, nullptr, {}, [&] {
                // Numbered already: the cut save was made; the window shows it again.
                const int iCodOS = m_os->Codigo();
                QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
                if (!q.next() || q.value(0).isNull() || !m_os->Abre(iCodOS))
                    return false;
                m_pc->Abre();
                extra = QStringLiteral("%1:%2").arg(m_os->Codigo()).arg(m_os->Numero());
                return true;
            });
        if (!ok) {
            descartaOs();
            return;
        }
        recebe(i, m_os->Codigo());
    }

    // ---- counter sales ---------------------------------------------------------------------------

    // The sale window as the money actions see it: the sale shown by the record, its own save,
    // discard and reading, and the windows they open by name recorded, not shown.
    TVendaNaJanela janelaVenda()
    {
        TVendaNaJanela j;
        j.Codigo = [this] { return m_venda->TemVenda() ? m_venda->Codigo() : -1; };
        j.Pendente = [this] { return m_venda->EmAndamento() || m_venda->Editando(); };
        j.Salva = [this] { return m_venda->Salva(); };
        j.CancelaEmAndamento = [this] { m_venda->Cancela(true); };
        j.Rele = [this] { m_venda->Rele(); };
        j.AbreJanela = [this](const QString& c, const Janelas::Propriedades&) { return janela(c); };
        return j;
    }

    // A sale that will not go on is discarded as its user would ("Cancelar", Yes to losing it);
    // a numbered one stays as it is.
    void descartaVenda()
    {
        if (!m_venda->EmAndamento())
            return;
        m_msg.respostas = {true};
        m_venda->Cancela(true);
        m_msg.respostas.clear();
    }

    // Customer i's counter sale of the common product: "Novo" (the row of a sale in progress),
    // one unit by the quick search ("1*<code>") or, every other sale, through the line class,
    // "Salvar" with its number; then by its cycle left open, sent to the cash through "Receber..."
    // and received there as the orders are, or cancelled ("Cancelar Venda", its stock back).
    void umaVenda(int i)
    {
        m_placa = VendaId(m_k, m_r, i);
        QString extra;
        if (!salva(
                QStringLiteral("venda-novo"), m_placa,
                [&] {
                    const bool ok = m_venda->Novo();
                    if (ok)
                        extra = QString::number(m_venda->Codigo());
                    return ok;
                },
                &extra)) {
            descartaVenda();
            return;
        }
        const bool linha = salva(QStringLiteral("venda-linha"), m_placa, [&] {
            const bool ok = i % 2 == 0 ? m_itens->Pesquisa(QStringLiteral("1*") + kCodigoComum) == TItensVenda::TPesquisa::Incluido
                                       : m_itens->IncluiItem(QStringLiteral("1"), m_codComum);
            // The search tells a refused line by its notice only: the grid shows whether it is there.
            m_itens->Abre();
            return ok && m_itens->Linhas().size() == 1;
        }, nullptr, nullptr, {}, [&] {
            m_itens->Abre();
            return m_itens->Linhas().size() == 1;
        });
        if (!linha) {
            descartaVenda();
            return;
        }
        extra.clear();
        const int iCodNova = m_venda->Codigo();
        if (!salva(
                QStringLiteral("venda-salva"), m_placa,
                [&] {
                    const bool ok = m_venda->Salva();
                    if (ok)
                        extra = QStringLiteral("%1:%2").arg(m_venda->Codigo()).arg(m_venda->Numero());
                    return ok;
                },
                &extra, nullptr, {}, [&] {
                    // Numbered already: the cut save was made; the window shows it again.
                    QSqlQuery q = Consulta(m_dm->DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                           {iCodNova});
                    if (!q.next() || q.value(0).isNull() || !m_venda->Abre(iCodNova))
                        return false;
                    extra = QStringLiteral("%1:%2").arg(m_venda->Codigo()).arg(m_venda->Numero());
                    return true;
                })) {
            descartaVenda();
            return;
        }
        const int iCodVnd = m_venda->Codigo();
        switch (CicloVenda(i)) {
        case TCicloVenda::Aberta:
            return;
        case TCicloVenda::Cancelada:
            {
                const auto cancelada = [&] {
                    return Sql::Primeiro(m_dm->DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd})
                               .toString()
                               .trimmed()
                        == QLatin1String("CANCELADA");
                };
                salva(
                    QStringLiteral("venda-cancela"), m_placa,
                    [&] {
                        m_msg.respostas = {true};
                        const bool ok = TCancelamentoVenda(*m_dm, janelaVenda()).CancelarVenda();
                        m_msg.respostas.clear();
                        return ok && cancelada();
                    },
                    nullptr, nullptr, {},
                    // A cancel committed as the connection went is seen cancelled once the
                    // window reloads.
                    [&] { return cancelada() && m_venda->Abre(iCodVnd); });
            }
            return;
        case TCicloVenda::Recebida:
            break;
        }
        // "Receber...": the manual cash asks what to do; "Enviar para o Caixa".
        m_janelas.clear();
        const bool enviou = salva(QStringLiteral("caixa"), m_placa, [&] {
            TRecebimentoVenda rv(*m_dm, janelaVenda());
            return rv.Receber() == TRecebimentoVenda::TMenu::Manual && rv.EnviarAoCaixa() && m_janelas.isEmpty();
        }, nullptr, nullptr, {}, [&] {
            // In the cash already: the cut send was made; the window shows it again.
            m_venda->Rele();
            return m_venda->Status() == QLatin1String("CAIXA");
        });
        if (enviou)
            noCaixa(QStringLiteral("VENDA"), iCodVnd, MisturaVenda(i));
    }

    // ---- sales quotes ----------------------------------------------------------------------------

    // Every quote the server PC saved, in an order of this run's own: shown in the quote window
    // and "Converter...". The manual cash's menu answered by the quote's way ("Em venda", or the
    // way that converts at once), its questions Yes (today's date) and the sale window's No. A
    // quote another station converted first is refused with its notice: lost, not an error.
    void converteOrcamentos()
    {
        QList<TOrcamentoSalvo> orcamentos = LeOrcamentos(m_raiz);
        std::mt19937 gerador(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) ^ static_cast<unsigned>(m_k * 7919 + m_r * 104729));
        std::shuffle(orcamentos.begin(), orcamentos.end(), gerador);
        TOrcamento orc(*m_dm);
        TVendaNaJanela j;
        j.Codigo = [&orc] { return orc.TemVenda() ? orc.Codigo() : -1; };
        j.Pendente = [&orc] { return orc.EmAndamento() || orc.Editando(); };
        j.Salva = [&orc] { return orc.Salva(); };
        j.CancelaEmAndamento = [&orc] { orc.Cancela(true); };
        j.Rele = [&orc] { orc.Rele(); };
        j.AbreJanela = [this](const QString& c, const Janelas::Propriedades&) { return janela(c); };
        for (const TOrcamentoSalvo& o : orcamentos) {
            QString extra;
            salva(
                QStringLiteral("converte"), QString::number(o.iCod),
                [&] {
                    if (!orc.Abre(o.iCod))
                        return false;
                    TConversaoOrcamento conv(*m_dm, j);
                    m_msg.respostas = {true, true, false};
                    const TConversaoOrcamento::TResultado r = conv.Converter();
                    bool ok = r == TConversaoOrcamento::TResultado::Convertido;
                    if (r == TConversaoOrcamento::TResultado::Menu)
                        ok = ConverteEmVenda(o.i) ? conv.EmVenda() : conv.ConversaoDireta();
                    m_msg.respostas.clear();
                    if (ok) {
                        extra = QStringLiteral("%1:%2").arg(o.iCod).arg(conv.iNumVenda);
                        return true;
                    }
                    // Lost: the notice alone, besides the way's questions answered before the
                    // row was found taken.
                    const QStringList avisos = avisosDitos();
                    const QStringList partes = RecusaOrcamento(QStringLiteral("|")).split(QLatin1Char('|'));
                    m_perdeu = avisos.size() == 1 && avisos.at(0).startsWith(partes.at(0)) && avisos.at(0).endsWith(partes.at(1));
                    return false;
                },
                &extra);
        }
    }

    // Every walk-in service budget the server PC saved, in an order of this run's own:
    // "Transformar em OS" (TEfetivaOrc), its questions Yes (register the person; today's date),
    // the success notice instead of the order window. A budget another station turned into an
    // order first is refused with its notice: lost, not an error.
    void efetivaAvulsos()
    {
        QList<TAvulsoSalvo> avulsos = LeAvulsos(m_raiz);
        std::mt19937 gerador(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) ^ static_cast<unsigned>(m_k * 6101 + m_r * 70853));
        std::shuffle(avulsos.begin(), avulsos.end(), gerador);
        for (const TAvulsoSalvo& a : avulsos) {
            QString extra;
            salva(
                QStringLiteral("efetiva"), QString::number(a.iCod),
                [&] {
                    TEfetivaOrc efetiva(*m_dm);
                    m_msg.respostas = {true, true};
                    const bool ok = efetiva.Efetiva(a.iCod);
                    m_msg.respostas.clear();
                    if (ok) {
                        extra = QStringLiteral("%1:%2").arg(a.iCod).arg(efetiva.iNumOs);
                        return efetiva.iNumOs > 0;
                    }
                    const QStringList avisos = avisosDitos();
                    m_perdeu = avisos == QStringList{RecusaAvulso()};
                    return false;
                },
                &extra);
        }
    }

    // Every customer's portfolio the server PC left, in an order of this run's own: the invoice
    // of all its documents (RecebeCarteira::Cria, what the portfolio control's "Receber" makes).
    // A portfolio another station received first leaves nothing to receive: lost, not an error.
    void recebeCarteiras()
    {
        QList<TCarteiraSalva> carteiras = LeCarteiras(m_raiz);
        std::mt19937 gerador(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) ^ static_cast<unsigned>(m_k * 7919 + m_r * 104729));
        std::shuffle(carteiras.begin(), carteiras.end(), gerador);
        for (const TCarteiraSalva& c : carteiras) {
            QString extra;
            salva(
                QStringLiteral("carteira"), QString::number(c.iCli),
                [&] {
                    const int iFatura = RecebeCarteira::Cria(*m_dm, c.iCli, m_caixa->iCodCxa);
                    extra = QString::number(iFatura);
                    m_perdeu = iFatura < 1;
                    return iFatura > 0;
                },
                &extra);
        }
    }

    // ---- cheques ----------------------------------------------------------------------------------

    // Every cheque the server PC took, in an order of this run's own: its "Baixa" box ticked in the
    // cheque control, the question whether to take today as its good-for date answered No. A
    // cheque another station settled first is lost, not an error: refused with nothing said when
    // it was read settled already, or with the notice of a row changed on another station when the
    // other station took it between the reading and the update.
    void baixaCheques()
    {
        QList<TChequeSalvo> cheques = LeCheques(m_raiz);
        std::mt19937 gerador(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) ^ static_cast<unsigned>(m_k * 4253 + m_r * 92821));
        std::shuffle(cheques.begin(), cheques.end(), gerador);
        TCtrChq ctr(*m_dm);
        for (const TChequeSalvo& c : cheques) {
            QString extra;
            salva(
                QStringLiteral("baixa-cheque"), QString::number(c.iCod),
                [&] {
                    m_msg.respostas = {false};
                    const bool ok = ctr.AlteraBaixa(c.iCod, true);
                    m_msg.respostas.clear();
                    if (ok) {
                        extra = QString::number(c.iCod);
                        return true;
                    }
                    const QStringList avisos = avisosDitos();
                    m_perdeu = avisos.isEmpty() || avisos == QStringList{TCtrRecebimentos::AlteradoEmOutraEstacao()};
                    return false;
                },
                &extra);
        }
    }

    // ---- supplier payments ------------------------------------------------------------------------

    // Every entry of the supplier the server PC left to pay, in an order of this run's own: a new
    // supplier payment with the entry, one "DIN" part of its value, "Concluir Pagamento". An entry
    // another station took first is lost, not an error: the payment is told the entry is no
    // longer "EM ABERTO" (when it opens, or at the conclusion when both saw it open), and the
    // payment left empty is cancelled (its part removed first, the questions answered Yes).
    void pagaEntradasFornec()
    {
        QList<TEntradaFornecSalva> entradas = LeEntradasFornec(m_raiz);
        std::mt19937 gerador(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()) ^ static_cast<unsigned>(m_k * 7187 + m_r * 31337));
        std::shuffle(entradas.begin(), entradas.end(), gerador);
        const QString valor = QString::number(kValorEntradaFornec, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        for (const TEntradaFornecSalva& e : entradas) {
            QString extra;
            salva(
                QStringLiteral("paga-entrada"), QString::number(e.iCod),
                [&] {
                    TPgtFornec p(*m_dm);
                    p.Abre(-1, e.iFor, QString::number(e.iCod));
                    if (p.Entradas.size() != 1) {
                        const QStringList avisos = avisosDitos();
                        m_perdeu = avisos.size() == 1 && avisos.at(0).contains(RecusaEntradaFornec());
                        m_msg.respostas = {true};
                        p.Cancelar();
                        m_msg.respostas.clear();
                        return false;
                    }
                    if (!p.LancaUnica(QStringLiteral("DIN"), valor, m_dm->DataServidor(), QStringLiteral("CAIXA INTERNO")))
                        return false;
                    if (!p.Concluir()) {
                        const QStringList avisos = avisosDitos();
                        m_perdeu = p.Entradas.isEmpty() && avisos.size() == 1 && avisos.at(0).contains(RecusaEntradaFornec());
                        m_msg.respostas = {true, true};
                        if (!p.RemoveParte(0) || !p.Cancelar())
                            m_perdeu = false;
                        m_msg.respostas.clear();
                        return false;
                    }
                    extra = QString::number(p.iCodPgt);
                    return true;
                },
                &extra);
        }
    }

    // ---- professionals ---------------------------------------------------------------------------

    // The run's own professional, then the one every run types alike, through the register as its
    // user does. The common nickname another station saved first is lost, not an error: the
    // register says the nickname is taken, and the new record is cancelled.
    void cadastraProfissionais()
    {
        TCadProfissionais cad(*m_dm);
        cad.AbreRegistro();
        for (const bool bComum : {false, true}) {
            const QString apelido = bComum ? kApelidoProfComum : ApelidoProf(m_k, m_r);
            QString extra;
            salva(
                QStringLiteral("profissional"), apelido,
                [&] {
                    cad.Novo();
                    cad.DefineValor(QStringLiteral("CM_NOM_FUN"), NomeProf(apelido));
                    cad.DefineValor(QStringLiteral("CM_APL_FUN"), apelido);
                    cad.DefineValor(QStringLiteral("CM_CPF_FUN"), bComum ? CpfComum(99999) : CpfProprio(m_k, m_r, 99999));
                    if (!cad.Grava()) {
                        m_perdeu = bComum && avisosDitos() == QStringList{RecusaApelidoProf()};
                        cad.Cancela();
                        return false;
                    }
                    extra = QString::number(cad.Codigo());
                    return true;
                },
                &extra);
        }
    }

    // ---- staff pay -------------------------------------------------------------------------------

    // The run's advance to each professional the server PC left, then his salary of the month as
    // the pay window does: a payment left by a killed run of this station is removed first, as
    // the window's opening does. A month another station paid is lost, not an error: its question
    // answered No, or its posting told the instalment went to the other payment (then cancelled).
    void pagaProfissionais()
    {
        TPagtoProf::LimpaAbandonados(*m_dm);
        const QList<TProfPagto> profs = LeProfsPagto(m_raiz);
        for (const TProfPagto& pr : profs) {
            QString extra;
            salva(
                QStringLiteral("vale-prof"), QStringLiteral("%1:%2:%3").arg(pr.iFun).arg(m_k).arg(m_r),
                [&] {
                    TVales::TNovo v;
                    v.iCodFun = pr.iFun;
                    v.data = m_dm->DataServidor();
                    v.sPagoPor = QStringLiteral("ESTACAO %1").arg(m_k);
                    v.sEspecie = QStringLiteral("DINHEIRO");
                    v.iCodBco = 1;
                    v.dValor = kValePagto;
                    const int iCod = TVales(*m_dm).Lanca(v);
                    extra = QString::number(iCod);
                    return iCod > 0;
                },
                &extra);
        }
        const QDate hoje = m_dm->DataServidor();
        for (const TProfPagto& pr : profs) {
            QString extra;
            salva(
                QStringLiteral("paga-prof"), QString::number(pr.iFun),
                [&] {
                    TPagtoProf p(*m_dm);
                    p.DefineProfissional(pr.iFun);
                    p.DefineReferencia(hoje.month(), hoje.year());
                    m_msg.respostas.clear(); // "already posted ... continue?": No
                    if (!p.Novo(TTipoPagto::Salario)) {
                        m_perdeu = !m_msg.ditas.isEmpty() && m_msg.ditas.last().tipo == TTipoMensagem::Pergunta;
                        return false;
                    }
                    extra = QString::number(p.Pagamento());
                    TPagtoProf::TLancar l;
                    l.iCodBco = 1;
                    l.sMeio = QStringLiteral("DINHEIRO");
                    l.data = hoje;
                    if (!p.Lanca(l)) {
                        const QStringList avisos = avisosDitos();
                        m_perdeu = avisos == QStringList{RecusaParcelaPagto()} || avisos == QStringList{RecusaMesPagto()};
                        p.Cancela(false);
                        return false;
                    }
                    return true;
                },
                &extra);
        }
    }

    // ---- cash flow prints --------------------------------------------------------------------------

    // The month's cash flow of every account, detailed and grouped by kind, printed as its window
    // does: its lines written to the print buffer under a run code of its own, read back while the
    // other stations print theirs (exactly the lines written, in order), printed to a PDF of the
    // station's own, and the buffer emptied when the print ends.
    void imprimeFluxos()
    {
        for (const TFluxoCaixa::TAgrupamento ag : {TFluxoCaixa::TAgrupamento::Nenhum, TFluxoCaixa::TAgrupamento::Tipo}) {
            QString extra;
            const int j = ag == TFluxoCaixa::TAgrupamento::Nenhum ? 0 : 1;
            salva(
                QStringLiteral("imprime-fluxo"), QStringLiteral("%1:%2:%3").arg(m_k).arg(m_r).arg(j),
                [&] {
                    TFluxoCaixa f(*m_dm);
                    f.Abre();
                    f.agrupamento = ag;
                    f.Filtra();
                    f.CalcTotais();
                    const QList<TImpFluxo::TLinha> linhas = f.LinhasImpressao();
                    TImpFluxo buffer(*m_dm);
                    extra = QString::number(buffer.CodRelat());
                    buffer.Grava(linhas);
                    const QList<QVariantMap> lidas = buffer.Linhas();
                    bool iguais = lidas.size() == linhas.size();
                    for (int i = 0; iguais && i < linhas.size(); ++i)
                        iguais = lidas.at(i).value(QStringLiteral("CM_COL1_TXT")).toString().trimmed()
                                 == linhas.at(i).textos.value(0).left(100).trimmed();
                    if (!iguais) {
                        m_msg.Aviso(QStringLiteral("run %1 read %2 lines of the %3 it wrote").arg(extra).arg(lidas.size()).arg(linhas.size()),
                                    QStringLiteral("Aviso"));
                        return false;
                    }
                    TFrmDMImpNovoFluxo m(*m_dm);
                    m.sDataIni = f.dataIni.toString(QStringLiteral("dd/MM/yyyy"));
                    m.sDataFim = f.dataFim.toString(QStringLiteral("dd/MM/yyyy"));
                    m.sEntradas = f.totais.entradas.Texto();
                    m.sSaidas = f.totais.saidas.Texto();
                    m.sBalanco = f.totais.balanco.Texto();
                    m.sSaldoIni = f.totais.saldoIni.Texto();
                    m.sSaldoFim = f.totais.saldoFim.Texto();
                    m.bNenhum = j == 0;
                    m.bTipo = j == 1;
                    if (!m.GerarPDF(buffer, PastaEstacao(m_raiz, m_k) + QStringLiteral("/fluxo-r%1-%2").arg(m_r).arg(j))) {
                        m_msg.Aviso(m.Erro(), QStringLiteral("Aviso"));
                        return false;
                    }
                    return true;
                },
                &extra);
        }
    }

    // ---- bank slips ------------------------------------------------------------------------------

    // One set of slips for the customer the server PC left under that agreement, as "Gerar Boletos"
    // issues it: its our-numbers and (sGrupo) its group.
    QStringList emiteSerie(const TBoletosPreparados& prep, int iCfg, const QString& sNumDoc, QString& sGrupo)
    {
        TNovoEmiteBoleto e(*m_dm);
        e.iCodCli = prep.iCli;
        e.CarregaCliente();
        e.iCodCfg = iCfg;
        e.sNumDoc = sNumDoc;
        e.DatePgt = m_dm->DataServidor();
        e.DateVenc = e.DatePgt.addDays(5);
        const QStringList nossos = e.Emite(TEdtParcelaBlt::Gera(sNumDoc, kParcelasBoleto, TCentavos::DeCentavos(kValorSerieBoleto), e.DateVenc));
        sGrupo = e.sCodParc;
        return nossos;
    }

    // The run's sets of slips for the customer the server PC left, each issued as "Gerar Boletos"
    // does and then printed to a PDF of the station's own; the print's batch rows checked to be
    // exactly the set's our-numbers, whatever the other stations print meanwhile.
    void emiteBoletos()
    {
        const TBoletosPreparados prep = LeBoletos(m_raiz);
        for (int j = 0; j < kEmissoesBoleto; ++j) {
            QStringList nossos;
            QString sGrupo, extra;
            const QString sNumDoc = QStringLiteral("%1%2%3").arg(m_k).arg(m_r, 2, 10, QLatin1Char('0')).arg(j);
            const bool ok = salva(
                QStringLiteral("boleto"), QStringLiteral("%1:%2:%3").arg(m_k).arg(m_r).arg(j),
                [&] {
                    nossos = emiteSerie(prep, prep.iCfg, sNumDoc, sGrupo);
                    if (nossos.size() != kParcelasBoleto)
                        return false;
                    extra = sGrupo + QLatin1Char(':') + nossos.join(QLatin1Char(','));
                    return true;
                },
                &extra);
            if (!ok)
                continue;
            QString lote;
            salva(
                QStringLiteral("boleto-imprime"), sGrupo,
                [&] {
                    TDUDuRozide bol;
                    Boletos::CarregaEmitidos(*m_dm, bol, nossos);
                    TFrmDMGeraBoleto g(*m_dm);
                    g.DadosBoleto = &bol;
                    if (g.CarregaDados() != kParcelasBoleto) {
                        m_msg.Aviso(QStringLiteral("the print did not load its slips"), QStringLiteral("Aviso"));
                        return false;
                    }
                    lote = g.sNossoNumPai();
                    QStringList linhas;
                    QSqlQuery q = Consulta(m_dm->DBAUTO(),
                                           QStringLiteral("SELECT CM_NOS_NUM FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ? ORDER BY CM_COD_IMP_BLT"), {lote});
                    // Printed as the bank shows it ("109/00000064-6"): the number between wallet and digit.
                    while (q.next())
                        linhas << q.value(0).toString().trimmed().section(QLatin1Char('/'), -1).section(QLatin1Char('-'), 0, 0);
                    q.finish();
                    if (linhas != nossos) {
                        m_msg.Aviso(QStringLiteral("batch %1 holds %2").arg(lote, linhas.join(QLatin1Char(','))), QStringLiteral("Aviso"));
                        return false;
                    }
                    QString erro;
                    if (!g.GerarPDF(PastaEstacao(m_raiz, m_k) + QStringLiteral("/boletos-r%1-%2").arg(m_r).arg(j), erro)) {
                        m_msg.Aviso(erro, QStringLiteral("Aviso"));
                        return false;
                    }
                    return true;
                },
                &lote);
        }
    }

    // The SPED Fiscal of the closed month before this one (TGeradorSped: the checks, then every
    // block), while the other stations issue this month's NF-e: its bytes' digest as the extra,
    // the same at every station. "This month" is the fiscal clock's, which dates the documents.
    void geraLivro()
    {
        const QDate hoje = RelogioFiscal::Hoje(*m_dm);
        const QDate ini = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        QString extra;
        salva(
            QStringLiteral("livro-sped"), QStringLiteral("%1:%2").arg(m_k).arg(m_r),
            [&] {
                TGeradorSped g(m_dm->DBAUTO());
                g.cfg.dIni = ini;
                g.cfg.dFim = ini.addMonths(1).addDays(-1);
                QList<LeituraSped::TProblema> problemas;
                const QStringList linhas = g.Gera(g.Valida(), problemas);
                extra = QString::fromLatin1(QCryptographicHash::hash(TGeradorSped::Bytes(linhas), QCryptographicHash::Sha1).toHex());
                return !linhas.isEmpty();
            },
            &extra);
    }

    // Whether the program said a text containing this during the save so far.
    bool disse(const QString& sTrecho) const
    {
        return std::any_of(m_msg.ditas.cbegin(), m_msg.ditas.cend(), [&](const auto& d) { return d.texto.contains(sTrecho); });
    }

    // The run's registered set: issued, enrolled in the day's remittance and that remittance
    // generated, as the other stations do at once; then a return file of its own of every slip of
    // the customer still open, read and settled while the others read theirs.
    void remessaERetorno()
    {
        const TBoletosPreparados prep = LeBoletos(m_raiz);
        QSqlDatabase db = m_dm->DBAUTO();
        QList<int> recebiveis;
        QString extra;
        const QString sNumDoc = QStringLiteral("R%1%2").arg(m_k).arg(m_r, 2, 10, QLatin1Char('0'));
        const bool emitiu = salva(
            QStringLiteral("boleto-reg"), QStringLiteral("%1:%2").arg(m_k).arg(m_r),
            [&] {
                QString sGrupo;
                const QStringList nossos = emiteSerie(prep, prep.iCfgReg, sNumDoc, sGrupo);
                if (nossos.size() != kParcelasBoleto)
                    return false;
                for (const QString& n : nossos) {
                    QSqlQuery q = Consulta(db, QStringLiteral("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'BLT' AND CM_NOS_NUM = ?"), {n});
                    if (q.next())
                        recebiveis << q.value(0).toInt();
                }
                extra = sGrupo + QLatin1Char(':') + nossos.join(QLatin1Char(','));
                return recebiveis.size() == kParcelasBoleto;
            },
            &extra);
        if (emitiu) {
            QStringList chaves;
            for (int c : recebiveis)
                chaves << QString::number(c);
            QString sChaves = chaves.join(QLatin1Char(','));
            const bool incluiu = salva(
                QStringLiteral("remessa-inclui"), sNumDoc,
                [&] {
                    // "Deseja criar uma agora?" and "Deseja incluir ...?": yes; a remittance
                    // generated meanwhile by another station is told, and the user enrols again
                    for (int tentativa = 0; tentativa < 5; ++tentativa) {
                        m_msg.respostas = {true, true};
                        const int n = TCtrRemessas(*m_dm).IncluiNaRemessaDiaria(prep.iCfgReg, recebiveis);
                        m_msg.respostas.clear();
                        if (n == kParcelasBoleto)
                            return true;
                        if (!disse(QString::fromUtf8("A remessa diária foi gerada em outra estação")))
                            return false;
                    }
                    return false;
                },
                &sChaves);
            // "Gerar Remessa" on the day's remittance that holds the set
            const QVariant rem = incluiu ? Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_REM FROM TAB_CTR_BLT_REM WHERE CM_COD_PGT_VND = ? "
                                                                            "ORDER BY CM_COD_CTR_REM DESC"),
                                                         {recebiveis.first()})
                                         : QVariant();
            if (rem.isValid()) {
                QString sGerada;
                salva(
                    QStringLiteral("remessa-gera"), rem.toString(),
                    [&] {
                        bool ok = false;
                        // slips another station enrolled meanwhile: told, and generated again
                        for (int tentativa = 0; tentativa < 5 && !ok; ++tentativa) {
                            ok = TCtrRemessas(*m_dm).GeraRemessa(rem.toInt(), [&](const QString& sProposto) {
                                return PastaEstacao(m_raiz, m_k) + QLatin1Char('/') + sProposto;
                            });
                            if (!ok && !disse(QString::fromUtf8("Outra estação incluiu boletos nessa remessa")))
                                break;
                        }
                        if (!ok) {
                            // generated by another station first (found so, or claimed under this one's eyes)
                            m_perdeu = disse(QString::fromUtf8("Essa remessa foi gerada em outra estação")) ||
                                       disse(QString::fromUtf8("Essa remessa já está marcada como GERADA"));
                            return false;
                        }
                        // the name the number was taken under (another station may have taken the proposed one)
                        QStringList nomes = QDir(PastaEstacao(m_raiz, m_k)).entryList({QStringLiteral("REM_*.rem")}, QDir::Files, QDir::Time);
                        const QString nome = nomes.value(0);
                        sGerada = nome.section(QLatin1Char('_'), 1, 1) + QLatin1Char(':') + nome;
                        return !nome.isEmpty();
                    },
                    &sGerada);
            }
        }

        // The return file: every open slip of the agreements issued for no invoice (the orders'
        // slips stay open, as their checks expect), paid in full on the server's day, written as
        // Itaú writes its CNAB 400 return (RetornoItau.h): its trailer's simple-collection fields
        // hold what the bank still has in collection (the orders' slips), the file's own count and
        // sum stand at 213-234.
        QString sResultado;
        salva(
            QStringLiteral("retorno"), QString::number(NumeroRetorno(m_k, m_r)),
            [&] {
                const QDate hoje = m_dm->DataServidor();
                // the agreement's (prepara.cpp): agency 0057, account 12345-7, wallet 109
                const bench_retorno::TContaItau conta;
                QList<bench_retorno::TTituloItau> titulos;
                qint64 iEmCobranca = 0, iValorEmCobranca = 0;
                QSqlQuery q = Consulta(db, QStringLiteral("SELECT P.CM_NOS_NUM, P.CM_VAL_PGT, P.CM_BOM_PAR, COALESCE(P.CM_COD_FATURA, -1) "
                                                          "FROM TAB_PGT_VND P JOIN TAB_BLT_EMI E ON E.CM_NOS_NUM = P.CM_NOS_NUM "
                                                          "WHERE P.CM_TIP_PGT = 'BLT' AND E.CM_COD_CFG_BLT IN (?, ?) AND P.CM_BCO_BLT = '341' "
                                                          "AND COALESCE(P.CM_BAX_PGT, 'N') <> 'S' ORDER BY P.CM_COD_PGT"),
                                       {prep.iCfg, prep.iCfgReg});
                while (q.next()) {
                    const qint64 c = qRound64(q.value(1).toDouble() * 100), iTarifa = 150;
                    if (q.value(3).toInt() > 0) {
                        ++iEmCobranca;
                        iValorEmCobranca += c;
                        continue;
                    }
                    titulos << bench_retorno::TTituloItau{q.value(0).toString(), c, iTarifa, c - iTarifa, q.value(2).toDate()};
                }
                q.finish();
                const QString caminho = PastaEstacao(m_raiz, m_k) + QStringLiteral("/RET_%1.RET").arg(NumeroRetorno(m_k, m_r));
                if (!bench_retorno::GravaRetorno(caminho, bench_retorno::RetornoItau(conta, NumeroRetorno(m_k, m_r), hoje, titulos,
                                                                                      iEmCobranca, iValorEmCobranca)))
                    return false;
                TRetornoBoletos r(*m_dm);
                if (!r.Executa(caminho)) {
                    m_msg.Aviso(r.sErro, QStringLiteral("Aviso"));
                    return false;
                }
                sResultado = QStringLiteral("%1:%2").arg(r.iNormais + r.iJuros + r.iDesconto).arg(r.iJaBaixados);
                return true;
            },
            &sResultado);
    }

    // ---- supplier XML imports -------------------------------------------------------------------

    // The run's invoices of the bench supplier, all at once with the other stations: read and
    // staged (then this station's staged rows checked to be exactly that invoice's items, whatever
    // the others stage meanwhile), and written as one entry.
    void importaXmls()
    {
        for (int j = 0; j < kImportacoesXml; ++j) {
            QString extra;
            salva(
                QStringLiteral("importa"), ChaveXml(m_k, m_r, j),
                [&] {
                    TImportaXml imp(*m_dm);
                    QString erro;
                    if (!imp.Le(Xml(m_k, m_r, j), &erro)) {
                        m_msg.Aviso(erro, QStringLiteral("Aviso"));
                        return false;
                    }
                    QStringList staged;
                    QSqlQuery q = Sql::Consulta(m_dm->DBAUTO(),
                                                QStringLiteral("SELECT CM_COD_PROD FROM TAB_ITE_XML WHERE CM_ESTACAO = ? ORDER BY CM_NUM_ITE_XML"),
                                                {imp.sEstacao});
                    while (q.next())
                        staged << q.value(0).toString().trimmed();
                    if (staged != CodigosXml(m_k, m_r, j)) {
                        m_msg.Aviso(QStringLiteral("staged rows of %1: %2").arg(imp.sEstacao, staged.join(QLatin1Char(' '))),
                                    QStringLiteral("Aviso"));
                        return false;
                    }
                    extra = QString::number(imp.Conclui({}));
                    return true;
                },
                &extra);
        }
    }

    // ---- the cash ------------------------------------------------------------------------------

    // The station's register for today: opened through the cash opening when it has no open day
    // (a station started again finds the day its earlier run opened), then the cash screen's day
    // check, which must find today's day.
    bool abreCaixa()
    {
        if (m_dm->bCaixaAuto || m_dm->bSemCaixa) {
            m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("the shop is not in the manual cash mode")});
            return false;
        }
        const QString descricao = DescricaoCaixa(m_k);
        m_caixa = std::make_unique<TCaixa>(*m_dm);
        TAbreCaixa abertura(*m_dm);
        m_caixa->iCodCxa = abertura.CodigoDe(descricao);
        if (m_caixa->iCodCxa <= 0) {
            m_saida.linha({QStringLiteral("FALHA"), QStringLiteral("the register %1 is not in the database").arg(descricao)});
            return false;
        }
        if (m_caixa->DiaAberto() <= 0) {
            bool bRestringir = false;
            if (!salva(QStringLiteral("abertura"), descricao, [&] { return abertura.AbrirCaixa(descricao, bRestringir); }))
                return false;
        }
        TDiaCaixa dia = TDiaCaixa::Nada;
        if (!m_caixa->TemDia(&dia)) {
            // The manager's PC may have closed the day just opened: it opens the register again a
            // moment later, and the cashier looks once more.
            const QString primeira = Ditas(m_msg);
            for (int i = 0; i < 200 && m_caixa->DiaAberto() <= 0; ++i)
                QThread::msleep(100);
            m_caixa->iCodMovDia = -1;
            if (!m_caixa->TemDia(&dia)) {
                m_saida.linha({QStringLiteral("FALHA"),
                               QStringLiteral("no cash day of today for %1: %2 / %3").arg(descricao, primeira, Ditas(m_msg))});
                return false;
            }
        }
        m_msg.ditas.clear();
        m_bancoBench = Sql::Primeiro(m_dm->DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ?"),
                                     {kContaBanco})
                           .toInt();
        return true;
    }

    // A window the cash classes open by name: none is shown here; what the station does in it
    // follows as steps of their own.
    int janela(const QString& sClasse)
    {
        m_janelas << sClasse;
        return -1;
    }

    // The order's way through the cash: "Receber..." of the order (its checks, then "CAIXA", as
    // the shop's manual mode sends it), "Faturar" on the cash screen (the claim and the invoice),
    // "Receber" of the invoice form ("RC"), the payments of its mix, and the conclusion.
    void recebe(int i, int iCodOs)
    {
        QSqlDatabase db = m_dm->DBAUTO();
        m_msg.respostas = {true}; // the exit date: today's
        const bool enviou = salva(QStringLiteral("caixa"), m_placa, [&] {
            if (!m_os->Verificacoes())
                return false;
            TUnitOfWork u(db);
            if (Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = ? AND CM_STA_TUS = 'EM ABERTO'"),
                              {iCodOs})
                    .numRowsAffected() < 1)
                return false;
            u.Confirma();
            return true;
        });
        m_msg.respostas.clear();
        if (enviou)
            noCaixa(QStringLiteral("OS"), iCodOs, Mistura(i));
    }

    // A document sent to the cash ("OS" or "VENDA", its key; its id in m_placa): "Faturar" on
    // the cash screen (the claim and the invoice), "Receber" of the invoice form ("RC"), the
    // payments of its mix, and the conclusion.
    void noCaixa(const QString& sTipoDoc, int iCodDoc, TMistura mistura)
    {
        int iCodFatura = -1;
        QString extra;
        if (!salva(
                QStringLiteral("fatura"), m_placa,
                [&] {
                    iCodFatura = m_caixa->Faturar(sTipoDoc, iCodDoc);
                    extra = QString::number(iCodFatura);
                    return iCodFatura > 0;
                },
                &extra))
            return;

        TFatura fatura(*m_dm);
        fatura.AbreJanela = [this](const QString& c, const Janelas::Propriedades&) { return janela(c); };
        fatura.iCodCxa = m_caixa->iCodCxa;
        fatura.iCodDiaCxa = m_caixa->iCodMovDia;
        if (!salva(QStringLiteral("recebe"), m_placa, [&] {
                // Each try from a window list of its own: one the restart cut short had opened
                // receiving already.
                m_janelas.clear();
                if (!fatura.Abre(iCodFatura))
                    return false;
                return fatura.Receber() == TFatura::TReceber::Aberto && m_janelas == QStringList{QStringLiteral("TFrmPgtFatura")};
            }))
            return;

        // Invoice receiving as the invoice form opens it, on the screen's register and day.
        TPgtFatura r(*m_dm);
        r.AbreJanela = [this](const QString& c, const Janelas::Propriedades&) { return janela(c); };
        r.icodFatura = iCodFatura;
        r.iCodCxa = m_caixa->iCodCxa;
        r.iCodDiaCxa = m_caixa->iCodMovDia;
        // A window the server's restart cut short as it opened is opened again, as its user does.
        if (!RepeteAposCorte(QStringLiteral("pagamento-abre"), [&] { return r.Mostra(); })) {
            m_saida.linha({QStringLiteral("SALVA"), QStringLiteral("pagamento"), QStringLiteral("0"), QStringLiteral("RECUSA"), m_placa,
                           QString(), QStringLiteral("invoice receiving did not open the invoice: ") + Ditas(m_msg)});
            return;
        }
        const qint64 total = r.iTotalLancar.Centavos();
        for (const QString& tipo : PagamentosDa(mistura)) {
            const QString id = m_placa + QLatin1Char(':') + tipo;
            bool ok = false;
            // Refused because the register's day closed meanwhile: the cashier waits for the
            // register to be open again and types the payment once more.
            for (int vez = 0; vez < 2 && !ok; ++vez) {
                if (vez > 0 && !(m_diaFechado && esperaDia(r)))
                    break;
                if (tipo == QLatin1String("CAR"))
                    ok = salva(QStringLiteral("pagamento"), id, [&] { return cartao(r, total); });
                else if (tipo == QLatin1String("BLT"))
                    ok = salva(QStringLiteral("pagamento"), id, [&] {
                        return BoletoPeloSistema(IndiceDaPlaca(m_placa)) ? boletoEmitido(r, kBoleto) : boleto(r, kBoleto);
                    });
                else
                    ok = salva(QStringLiteral("pagamento"), id, [&] {
                        // Cash: what is still to pay, or that and more for the mix that gives change.
                        return dinheiro(r, r.iTotalLancar.Centavos() + (mistura == TMistura::Troco ? kAlemDoTotal : 0));
                    });
                RepeteAposCorte(QStringLiteral("pagamento-rele"), [&] {
                    r.AbrePagamentos();
                    r.RecalcFatura();
                });
            }
            if (!ok)
                return;
        }

        // "Concluir recebimento": its question answered Yes, the prints' questions No; refused
        // for a day closed meanwhile, concluded again once the register is open.
        bool concluiu = false;
        for (int vez = 0; vez < 2 && !concluiu; ++vez) {
            if (vez > 0 && !(m_diaFechado && esperaDia(r)))
                break;
            extra.clear();
            if (salva(
                    QStringLiteral("conclui"), m_placa,
                    [&] {
                        m_msg.respostas = {true};
                        const bool ok = TConcluiFatura(r).Executa();
                        m_msg.respostas.clear();
                        if (ok)
                            extra = QStringLiteral("%1:%2").arg(iCodFatura).arg(r.Fatura.Dados.iNumero);
                        return ok;
                    },
                    &extra, nullptr, {},
                    // A commit made as the connection went (or a print after it cut) left the
                    // invoice concluded: the cashier sees it so once the window reloads.
                    [&] {
                        r.Fatura.Recarrega();
                        if (r.Fatura.Dados.sStatus != QLatin1String("EM"))
                            return false;
                        extra = QStringLiteral("%1:%2").arg(iCodFatura).arg(r.Fatura.Dados.iNumero);
                        return true;
                    }))
                concluiu = true;
        }
        if (concluiu && NFCeDaConclusao(m_concluidas++))
            nfce(iCodFatura, sTipoDoc, iCodDoc, r.Fatura.Dados.iCodCli);
        if (concluiu && SATDaConclusao(m_concluidas - 1))
            sat();
    }

    // After a refusal for a closed day: the cash screen's day check again once the register has
    // an open day (up to 20 s), and receiving on that day. False when none opened.
    bool esperaDia(TPgtFatura& r)
    {
        for (int i = 0; i < 200 && RepeteAposCorte(QStringLiteral("dia-aberto"), [&] { return m_caixa->DiaAberto(); }) <= 0; ++i)
            QThread::msleep(100);
        m_caixa->iCodMovDia = -1;
        if (!RepeteAposCorte(QStringLiteral("dia-aberto"), [&] { return m_caixa->TemDia(); }))
            return false;
        m_msg.ditas.clear();
        r.iCodDiaCxa = m_caixa->iCodMovDia;
        return true;
    }

    // "Dinheiro": the cash receipt's dialog with the amount typed.
    bool dinheiro(TPgtFatura& r, qint64 iCentavos)
    {
        if (!TLancDin::PermiteDinheiro(*m_dm, r.icodFatura))
            return false;
        TLancDin l(*m_dm);
        l.bPgtFatura = true;
        l.iCodCxa = r.iCodCxa;
        l.iCodDiaCxa = r.iCodDiaCxa;
        l.icodFatura = r.icodFatura;
        const QString valor = Texto::FormatFloat(QStringLiteral("#,##0.00"), double(iCentavos) / 100.0);
        return l.Lanca(valor, m_dm->DataServidor()) > 0;
    }

    // "Cartão (manual)": the card dialog's one parcel, the row as it writes it (the card's fee,
    // net value and settlement date, not settled, in the finance flow), after the customer's
    // credit-card limit.
    bool cartao(TPgtFatura& r, qint64 iCentavos)
    {
        QSqlQuery c = Sql::Consulta(m_dm->DBAUTO(),
                                    QStringLiteral("SELECT FIRST 1 CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_COD_OPE, CM_NOM_OPE, "
                                                   "CM_COD_BND, CM_COD_BCO FROM TAB_CAD_CARD WHERE CM_BND_CARD = ? AND CM_TIP_CARD = ?"),
                                    {kBandeira, kTipoCartao});
        if (!c.next()) {
            m_msg.Aviso(QStringLiteral("the card is not registered"), kAviso);
            return false;
        }
        const QSqlRecord cartao = c.record();
        c.finish();
        const double valor = double(iCentavos) / 100.0;
        const qint64 tarifa = qRound64(cartao.value(3).toDouble() * 100.0); // hundredths of a percent
        const qint64 liquido = iCentavos - qRound64(double(iCentavos) * double(tarifa) / 10000.0);
        if (!LancamentosFatura::TemLimite(*m_dm, r.Fatura.Dados.iCodCli, QStringLiteral("CAC"),
                                          TCentavos::DeCentavos(iCentavos)))
            return false;
        const QDate hoje = m_dm->DataServidor();
        gravaPagamento(r,
                       QStringLiteral("CM_PAR_CEL, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                                      "CM_DAT_LMB, CM_BND_CARD, CM_TIP_CARD, CM_COD_CARD, CM_COD_OPE, CM_NOM_OPE, CM_COD_BND, "
                                      "CM_COD_BCO, CM_NUM_APR, CM_BAX_PGT, CM_LAN_FLX"),
                       {QStringLiteral("1/1"), valor, double(liquido) / 100.0, cartao.value(3), QStringLiteral("CAR"),
                        QDateTime(hoje, QTime(0, 0)), hoje.addDays(kDiasCartao), hoje.addDays(kDiasCartao), cartao.value(1),
                        cartao.value(2), cartao.value(0), cartao.value(4), cartao.value(5), cartao.value(6), cartao.value(7),
                        m_placa.right(6), QStringLiteral("N"), QStringLiteral("S")});
        return true;
    }

    // "Boleto" > "Não emitido pelo sistema": the slip dialog's one instalment, not settled, on the
    // bank account, in the finance flow, after the customer's slip limit.
    bool boleto(TPgtFatura& r, qint64 iCentavos)
    {
        const double valor = double(iCentavos) / 100.0;
        if (!LancamentosFatura::TemLimite(*m_dm, r.Fatura.Dados.iCodCli, QStringLiteral("BLT"),
                                          TCentavos::DeCentavos(iCentavos)))
            return false;
        const QDate hoje = m_dm->DataServidor();
        gravaPagamento(r,
                       QStringLiteral("CM_PAR_CEL, CM_VAL_PGT, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_DAT_LMB, CM_COD_BCO, "
                                      "CM_NUM_CHQ, CM_LAN_FLX, CM_BAX_PGT"),
                       {QStringLiteral("1/1"), valor, QStringLiteral("BLT"), QDateTime(hoje, QTime(0, 0)), hoje.addDays(30),
                        hoje.addDays(30), m_bancoBench, m_placa, QStringLiteral("S"), QStringLiteral("N")});
        return true;
    }

    // "Boleto" > "EMITIR pelo sistema": the issue window as receiving opens it (the invoice, the
    // register and day, the customer, what is left to pay taken as typed, the invoice's number
    // as the document), under the agreement the server PC saved, due in 30 days; "Gerar Boletos"
    // with its checks, one slip.
    bool boletoEmitido(TPgtFatura& r, qint64 iCentavos)
    {
        TNovoEmiteBoleto e(*m_dm);
        e.bFatura = true;
        e.iCodFatura = r.icodFatura;
        e.iCodCxa = r.iCodCxa;
        e.iCodDiaCxa = r.iCodDiaCxa;
        e.iCodCli = r.Fatura.Dados.iCodCli;
        e.CarregaCliente();
        e.iCodCfg = LeBoletos(m_raiz).iCfg;
        e.sValor = TCentavos::DeCentavos(iCentavos).Texto();
        e.sNumDoc = QString::number(r.Fatura.Dados.iNumero);
        e.sLinha2 = QString::fromUtf8("REF. PAGTO DA FATURA [") + e.sNumDoc + QLatin1Char(']');
        e.DatePgt = m_dm->DataServidor();
        e.DateVenc = e.DatePgt.addDays(30);
        QString campo;
        if (e.Valida(campo) != 1)
            return false;
        return e.Emite(e.UmaParcela()).size() == 1;
    }

    // A payment row of the invoice in receiving as its dialog writes it (the columns given, then
    // the invoice, its customer, the register and day, not processed) and its finance entry, in
    // one unit of work holding the invoice. The key is drawn from GEN_COD_PGT.
    void gravaPagamento(TPgtFatura& r, const QString& sColunas, QVariantList valores)
    {
        QSqlDatabase db = m_dm->DBAUTO();
        TUnitOfWork u(db);
        TotaisFatura::Prende(*m_dm, r.icodFatura);
        const int iCodPgt = LancamentosFatura::NovaChavePgt(*m_dm);
        valores.prepend(iCodPgt);
        valores << r.icodFatura << r.Fatura.Dados.iCodCli << r.iCodCxa << r.iCodDiaCxa;
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        Sql::Consulta(db,
                      QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, %1, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, "
                                     "CM_COD_DIA_CAIXA, CM_PRO_CES) VALUES (%2, 'N')")
                          .arg(sColunas, marcas.join(QStringLiteral(", "))),
                      valores);
        dm1().LancaRecebimento(iCodPgt);
        u.Confirma();
    }

    TFrmQuerys1& dm1()
    {
        if (!m_dm->DM1)
            m_dm->DM1 = new TFrmQuerys1(*m_dm, m_dm);
        return *m_dm->DM1;
    }

    QString m_raiz;
    int m_k, m_r;
    QString m_arquivo;
    TArquivoEstacao m_saida;
    TMensagensEstacao m_msg;
    TDMPrincipal* m_dm = nullptr;
    std::unique_ptr<TNFeEstacao> m_nfe;
    int m_concluidas = 0, m_nfces = 0; // this run's invoices concluded and NFC-e made
    QList<int> m_offline;              // this run's NFC-e kept offline, to be sent again
    std::unique_ptr<TOs> m_os;
    std::unique_ptr<TPecOs> m_pc;
    int m_codComum = 0, m_codProprio = 0;
    int m_codMontadora = 0; // the maker of the vehicles' model
    std::unique_ptr<TVenda> m_venda;
    std::unique_ptr<TItensVenda> m_itens;
    QString m_placa; // the id of the document at hand: the order's plate, or the sale's id
    std::unique_ptr<TCaixa> m_caixa;
    int m_bancoBench = 1;
    QStringList m_janelas; // the windows opened by name during a step
    bool m_diaFechado = false; // the last save was refused for a day closed meanwhile
    // What the last try told its user, its questions left out.
    QStringList avisosDitos() const
    {
        QStringList avisos;
        for (const auto& d : m_msg.ditas)
            if (d.tipo != TTipoMensagem::Pergunta)
                avisos << d.texto;
        return avisos;
    }

    bool m_perdeu = false;     // the last conversion lost its quote to another station
};

} // namespace

int Estacao(const QString& raiz, int k, int r, int n, const QString& arquivo)
{
    TEstacao e(raiz, k, r, arquivo);
    return e.Roda(n);
}

} // namespace Estacoes
