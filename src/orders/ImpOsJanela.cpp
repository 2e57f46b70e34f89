/*
 * Builds the pages shared by the print options windows and carries out the actions behind them.
 * The Monta functions create the controls and hand back pointers in a struct; the calling window
 * connects the print buttons and supplies callbacks for the printer path and configuration. The
 * other functions work on those controls and on the database reached through TDMPrincipal, keeping
 * no state of their own. PDF output goes through a TFrmDMImpOS that lives for one call and is
 * filled by the caller's preenche. Steps that cannot go on end early, most of them with a message
 * to the user.
 */
#include "orders/ImpOsJanela.h"

#include "devices/ConfigsBematech.h"
#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "orders/FrmDMImpOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ImpOsJanela {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = Nomeado(new QPushButton(texto, pai), nome);
    b->setAutoDefault(false);
    return b;
}

// The print and printer selection buttons are returned unconnected; only the model and width
// radios are wired here, to caminho.
TPaginaMatricial MontaMatricial(QWidget* pg, const QList<QRadioButton*>& modelos, const QString& sNota, const std::function<void()>& caminho)
{
    TPaginaMatricial r;
    auto* lay = new QGridLayout(pg);
    auto* grpModelo = Nomeado(new QGroupBox(s("MODELO"), pg), "GrpModeloMatricial");
    auto* lm = new QVBoxLayout(grpModelo);
    // Adding the models to this layout makes grpModelo their parent. Radios exclude one another
    // within one parent, so a model and a width can be checked at the same time.
    for (QRadioButton* m : modelos)
        lm->addWidget(m);
    lay->addWidget(grpModelo, 0, 0, 3, 1);

    auto* grpLargura = Nomeado(new QGroupBox(s("Bobina com:"), pg), "GrpBobina");
    auto* ll = new QHBoxLayout(grpLargura);
    r.Rad80 = Nomeado(new QRadioButton(s("80 mm"), grpLargura), "Rad80");
    r.Rad89 = Nomeado(new QRadioButton(s("89 mm"), grpLargura), "Rad89");
    r.Rad89->setChecked(true);
    ll->addWidget(r.Rad80);
    ll->addWidget(r.Rad89);
    lay->addWidget(grpLargura, 0, 1);
    // Every model and width asks for its own printer.
    QList<QRadioButton*> todos = modelos;
    todos << r.Rad80 << r.Rad89;
    // clicked comes from the user, not from setChecked, so checking 89 mm above or restoring a
    // remembered choice does not run caminho; the window has to ask for the first path itself.
    for (QRadioButton* b : todos)
        QObject::connect(b, &QRadioButton::clicked, pg, [caminho] { caminho(); });

    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(s("Pular"), pg));
    r.EdtPulaLinhas = Nomeado(new QLineEdit(s("3"), pg), "EdtPulaLinhas");
    r.EdtPulaLinhas->setMaximumWidth(50);
    lp->addWidget(r.EdtPulaLinhas);
    lp->addWidget(new QLabel(s("linhas no final"), pg));
    lp->addStretch();
    lay->addLayout(lp, 1, 1);

    auto* grpImp = Nomeado(new QGroupBox(s("  IMPRESSORA SELECIONADA  "), pg), "GrpImpressora");
    auto* li = new QGridLayout(grpImp);
    auto* nota = new QLabel(sNota, grpImp);
    nota->setWordWrap(true);
    li->addWidget(nota, 0, 0, 1, 3);
    li->addWidget(new QLabel(s("Impressora Matricial"), grpImp), 1, 0);
    r.EdtImpMatricial = Nomeado(new QLineEdit(grpImp), "EdtImpMatricial");
    r.EdtImpMatricial->setReadOnly(true);
    li->addWidget(r.EdtImpMatricial, 1, 1);
    r.BtnSelMatricial = Botao(grpImp, "BtnSelMatricial", s("..."));
    r.BtnSelMatricial->setToolTip(s("Alterar matricial"));
    li->addWidget(r.BtnSelMatricial, 1, 2);
    r.cmbImpressora = Nomeado(new QLineEdit(grpImp), "cmbImpressora");
    r.cmbImpressora->hide();
    lay->addWidget(grpImp, 2, 1);

    r.BtnImprimirMatricial = Botao(pg, "BtnImprimirMatricial", s("Imprimir"));
    lay->addWidget(r.BtnImprimirMatricial, 3, 0);
    return r;
}

TPaginaTermica MontaTermica(QWidget* pg, const std::function<void()>& configura)
{
    TPaginaTermica r;
    auto* lay = new QGridLayout(pg);
    r.RadBema = Nomeado(new QRadioButton(s("Bematech"), pg), "RadBema");
    r.RadDaruma = Nomeado(new QRadioButton(s("Daruma"), pg), "RadDaruma");
    lay->addWidget(r.RadBema, 0, 0);
    lay->addWidget(r.RadDaruma, 1, 0);
    lay->addWidget(new QLabel(s("Configuração desse computador"), pg), 0, 1);
    r.CmbConfigMp = Nomeado(new QComboBox(pg), "CmbConfigMp");
    lay->addWidget(r.CmbConfigMp, 0, 2);
    auto* btnCfg = Botao(pg, "BtnSelCfgMp", s("..."));
    lay->addWidget(btnCfg, 0, 3);
    r.BtnCfgBematech = Botao(pg, "BtnCfgBematech", s("Configurações - Bematech"));
    lay->addWidget(r.BtnCfgBematech, 1, 2);
    r.chkImpLoc = Nomeado(new QCheckBox(s("Imprimir Localização"), pg), "chkImpLoc");
    lay->addWidget(r.chkImpLoc, 2, 0);
    r.BtnImprimirTermica = Botao(pg, "BtnImprimirTermica", s("Imprimir"));
    lay->addWidget(r.BtnImprimirTermica, 3, 0);
    lay->setRowStretch(4, 1);
    // btnCfg is not part of the returned struct, so this is the place where it gets its action.
    for (QPushButton* b : {btnCfg, r.BtnCfgBematech})
        QObject::connect(b, &QPushButton::clicked, pg, [configura] { configura(); });
    return r;
}

QPlainTextEdit* MontaObs(QWidget* pai, const char* nome)
{
    auto* obs = Nomeado(new QPlainTextEdit(pai), nome);
    obs->setMaximumHeight(60);
    // The cut calls setPlainText, which fires this handler a second time; the text then has
    // exactly kMaxObs characters, so it stops there.
    QObject::connect(obs, &QPlainTextEdit::textChanged, obs, [obs] {
        const QString t = obs->toPlainText();
        if (t.size() > OpcoesOs::kMaxObs) {
            obs->setPlainText(t.left(OpcoesOs::kMaxObs));
            obs->moveCursor(QTextCursor::End);
        }
    });
    return obs;
}

void GravaObsDeclaracao(TDMPrincipal& principal, int iCodOS, QPlainTextEdit* obs, QLineEdit* nome, QLineEdit* cpf)
{
    if (iCodOS <= 0)
        return;
    const QString sObs = OpcoesOs::ObsGravavel(obs->toPlainText());
    Sql::Consulta(principal.DBAUTO(),
                  s("UPDATE TAB_CAD_OS SET CM_OBS_IMP = ?, CM_NOM_DECLARACAO = ?, CM_CPF_DECLARACAO = ? WHERE CM_COD_OS = ?"),
                  {sObs, nome->text(), cpf->text(), iCodOS});
    // The editor is rewritten only when the stored text differs, as setPlainText resets the caret
    // and the undo history. The blocker keeps this from reaching textChanged handlers as if the
    // user had typed.
    if (sObs != obs->toPlainText()) {
        const QSignalBlocker b(obs);
        obs->setPlainText(sObs);
    }
}

bool ArquivoLivre(TDMPrincipal& principal, const QString& sEscolhido)
{
    // An empty name means no file was chosen, so the caller stops without a message.
    if (sEscolhido.isEmpty())
        return false;
    // The file the report will write: a name chosen without ".pdf" gets it added.
    const QString sArquivo = TRelatorio::CaminhoPDF(sEscolhido);
    if (!QFile::exists(sArquivo))
        return true;
    if (!principal.Mensagens().Pergunta(s("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"), s("Pergunta")))
        return false;
    QFile::remove(sArquivo);
    return true;
}

void SalvaPDF(TDMPrincipal& principal, const QString& sArquivo, const std::function<void(TFrmDMImpOS&)>& preenche)
{
    // preenche must run before GerarPDF, which writes what the report was filled with.
    TFrmDMImpOS rel(principal);
    preenche(rel);
    principal.Mensagens().Informacao(rel.GerarPDF(sArquivo) ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."),
                                     s("Informação"));
}

void EnviaPorEmail(TDMPrincipal& principal, QWidget* pai, const QString& sNome, TtipoEmails tipo, int iCodCli,
                   const std::function<void(TFrmDMImpOS&)>& preenche, const QString& sEmailAvulso)
{
    const QString sArquivo = Texto::GeraNomeArqPDF(sNome) + s(".pdf");
    bool ok = false;
    {
        TFrmDMImpOS rel(principal);
        preenche(rel);
        ok = rel.GerarPDF(sArquivo);
    }
    if (ok) {
        TEnviodeEmail::TPedido pedido;
        pedido.tipoEmail = tipo;
        pedido.iCodCli = iCodCli;
        pedido.sEmailAvulso = sEmailAvulso;
        pedido.anexos.append({sArquivo, false});
        if (!TEnviodeEmail::AbreJanela(principal, pai, pedido))
            principal.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
    } else
        principal.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
    // Runs on both paths, so a file left by a failed generation goes too; when there is none, the
    // removal does nothing. It must stay after AbreJanela, since the attachment is given by its
    // path.
    QFile::remove(sArquivo);
}

bool DeclaranteDoRepresentante(TDMPrincipal& principal, QWidget* pai, int iCodCli, QLineEdit* nome, QLineEdit* cpf)
{
    // iCodRep goes in as -1 and is read back after the window closes; if it is still not positive,
    // nobody was chosen and both editors keep their text.
    auto dlg = Janelas::CriaModal(QStringLiteral("TfrmPesqRepreGeral"), principal, pai, {{"iCodCli", iCodCli}, {"iCodRep", -1}});
    if (!dlg)
        return false;
    dlg->exec();
    const int iRep = dlg->property("iCodRep").toInt();
    if (iRep <= 0)
        return false;
    // Searching by customer and representative together refuses one who is gone or belongs to
    // another customer.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? AND CM_COD_REP = ?"),
                                {iCodCli, iRep});
    if (!q.next())
        return false;
    nome->setText(q.value(0).toString());
    cpf->setText(q.value(1).toString());
    return true;
}

void EscolheObsPadrao(TDMPrincipal& principal, QWidget* pai, QPlainTextEdit* obs)
{
    auto dlg = Janelas::CriaModal(s("TFrmCadObsOS"), principal, pai, {{"icodObsOS", -1}, {"sObs", QString()}});
    if (!dlg)
        return;
    dlg->exec();
    // Both properties are read after exec, when the window has written its choice; a code still at
    // -1 leaves the remarks untouched.
    const int cod = dlg->property("icodObsOS").toInt();
    const QString sEscolhida = dlg->property("sObs").toString();
    if (cod <= 0)
        return;
    const QString atual = obs->toPlainText();
    // Remarks made only of blanks count as empty and are replaced without asking. In an editor
    // made by MontaObs, a joined text longer than kMaxObs loses its end.
    if (atual.trimmed().isEmpty())
        obs->setPlainText(sEscolhida);
    else if (principal.Mensagens().Pergunta(s("Deseja substituir a observação atual?\rRespondendo NÃO, a observação escolhida será "
                                              "adicionada ao texto atual."),
                                            s("Pergunta")))
        obs->setPlainText(sEscolhida);
    else
        obs->setPlainText(atual + s(" ") + sEscolhida);
}

QString CaminhoMatriz(TDMPrincipal& principal, const QString& sJanela, const QString& sImpressoraGuardada, OpcoesOs::TModeloTexto modelo,
                      bool b80mm)
{
    // Must be set before DevolveCaminhoMatricial is called, which takes only the window and the
    // path type as arguments.
    principal.sCaminhoAtual = sImpressoraGuardada;
    // A model without a path type, such as none being checked, gives an empty text, and the lookup
    // is skipped.
    const QString sTipo = OpcoesOs::TipoCaminho(modelo, b80mm);
    return sTipo.isEmpty() ? kNaoSelecionada : principal.DevolveCaminhoMatricial(sJanela, sTipo);
}

OpcoesOs::TModeloTexto ModeloMarcado(const QList<QPair<QRadioButton*, OpcoesOs::TModeloTexto>>& modelos)
{
    for (const auto& [radio, modelo] : modelos)
        if (radio->isChecked())
            return modelo;
    return OpcoesOs::TModeloTexto::Nenhum;
}

bool TemImpressora(TDMPrincipal& principal, const QString& sPorta)
{
    // The text shown for "no printer" is also what CaminhoMatriz returns as a path, so it has to
    // be refused here just like a blank one.
    if (!sPorta.trimmed().isEmpty() && sPorta.trimmed() != kNaoSelecionada)
        return true;
    principal.Mensagens().Informacao(s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão."),
                                     s("Aviso"));
    return false;
}

int PulaLinhas(QLineEdit* edt)
{
    bool ok = false;
    // " 5 " gives 5, while an empty edit or "2,5" fails to convert and falls back to 3, written
    // into the edit so that the user sees what is used.
    const int n = edt->text().trimmed().toInt(&ok);
    if (ok)
        return n;
    edt->setText(s("3"));
    return 3;
}

int CarregaConfigMP(TDMPrincipal& principal, const QString& sTipo, QComboBox* cmb)
{
    const ImpOs::TConfigsMP c = ImpOs::CarregaConfigMP(principal, sTipo);
    cmb->clear();
    cmb->addItems(c.nomes);
    // Filling an empty combo selects its first entry. findText gives -1 for a name not in the
    // list, which clears that selection instead of showing a configuration this computer does not
    // use.
    cmb->setCurrentIndex(cmb->findText(c.sSelecionada));
    return c.iCodCtrImpMP;
}

void GravaConfigMP(TDMPrincipal& principal, const QString& sNomeCfg, int iCodCtrImpMP)
{
    ConfigsBematech::Atribui(principal, sNomeCfg, iCodCtrImpMP);
}

ImpOs::TOpcoesTermica OpcoesTermica(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, bool bImpLoc)
{
    ImpOs::TOpcoesTermica op;
    op.bImpLoc = bImpLoc;
    // One place per product, in the order of d.produtos, so both lists share the same index.
    // Without bImpLoc the list stays empty and no place is looked up.
    if (bImpLoc)
        for (const QVariantMap& l : d.produtos)
            op.localizacoes << OpcoesOs::Localizacao(principal, l.value(s("CM_COD_EST")).toInt());
    return op;
}

void AbreRequisicao(TDMPrincipal& principal, QWidget* pai, int iCodOS, bool bOrcamento)
{
    const QSqlDatabase db = principal.DBAUTO();
    IMensagens& msg = principal.Mensagens();
    // The refusals run from the document to the user's rights, and the first that applies ends the
    // call, so at most one of these messages appears.
    if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt() == 0) {
        msg.Informacao(s("Nenhum produto na OS. Necessário pelo menos um produto para fazer uma requisição."), s("Informação"));
        return;
    }
    if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_CAD_FUN")).toInt() == 0) {
        msg.Aviso(s("Necessário cadastrar um funcionário antes de utilizar essa função."), s("Aviso"));
        return;
    }
    // Right 125 is asked only for a budget and only when iCodLogado is 1 or more; with 0 this step
    // is passed and right 120 below still decides.
    if (bOrcamento && principal.iCodLogado >= 1 && !principal.TemAutorizacao(125)) {
        msg.Aviso(s("Necessário permissão para gerar uma requisição com base em um orçamento.\rPara conceder essa permissão "
                    "acesse a aba: ADMINISTRAÇÃO > USUÁRIOS e altere as autorizações."),
                  s("Aviso"));
        return;
    }
    if (!principal.TemAutorizacao(120))
        return;
    // Read last, once the request is allowed; if the row no longer exists the window is not
    // opened.
    QSqlQuery q = Sql::Consulta(db, s("SELECT CM_CTR_VEC, CM_NUM_OS, CM_VEC, CM_PLC_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    if (!q.next())
        return;
    Janelas::AbreModal(s("TFrmReqProd"), principal, pai,
                       {{"iCodOS", iCodOS}, {"iCodVnd", -1}, {"iCodCtrVec", q.value(0).toInt()}, {"iNumOS", q.value(1).toInt()},
                        {"iNumVnd", -1}, {"sVec", q.value(2).toString()}, {"sPlaca", q.value(3).toString()}});
}

} // namespace ImpOsJanela
