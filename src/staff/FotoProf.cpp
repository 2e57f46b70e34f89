/*
 * Puts the questions, warnings and callbacks of a photo change around TFotoCli, which is built
 * anew in each action from the folder and the professional's code. Every action first passes
 * through salvo, then asks before an existing photo is replaced or deleted, and only then writes.
 * A picked file and one received from the phone meet in colocaArquivo, while the webcam stores its
 * frame directly. The dialogs come in as std::function members, and an unset one behaves like a
 * cancelled one.
 */
#include "staff/FotoProf.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "customers/FotoCli.h"
#include "platform/Camera.h"

#include <QFile>
#include <QImage>

const QString TFotoProf::kPasta = QStringLiteral("Fotos_Profissionais");

TFotoProf::TFotoProf(TDMPrincipal& principal, int iCodFun, bool bSalvo) : m_p(principal), m_iCod(iCodFun), m_bSalvo(bSalvo) {}

QString TFotoProf::Arquivo() const
{
    return TFotoCli(kPasta, m_iCod).Arquivo();
}

QString TFotoProf::TituloDialogo()
{
    return s("Selecione uma foto para o cliente");
}

QString TFotoProf::FiltroDialogo()
{
    return s("Arquivos do tipo (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)");
}

bool TFotoProf::salvo(const char* sAviso)
{
    // Both conditions are needed: the photo is filed under the code, so a code of 0 or less is
    // refused even when bSalvo is true.
    if (m_bSalvo && m_iCod > 0)
        return true;
    m_p.Mensagens().Aviso(s(sAviso));
    return false;
}

bool TFotoProf::CapturaWebcam(ICamera& camera, QWidget* janelaVideo)
{
    if (!salvo("Salve as alterações no cadastro de profissionais antes de cadastrar uma foto."))
        return false;
    IMensagens& msg = m_p.Mensagens();
    const auto video = [this](bool b) {
        if (MostraVideo)
            MostraVideo(b);
    };
    // The common way out once the camera is in play: it frees the device, hides the video box and
    // returns false, so an abort can be written as "return para()". The success path calls it too
    // and ignores the result.
    const auto para = [&] {
        camera.Libera();
        video(false);
        return false;
    };
    const QStringList nomes = camera.Dispositivos();
    if (nomes.isEmpty()) {
        msg.Aviso(s("Nenhuma camera encontrada."));
        return para();
    }
    // A single camera is taken without asking. With two or more, a cancel, an unset picker or a
    // position outside the list ends the capture.
    int indice = 0;
    if (nomes.size() >= 2) {
        indice = EscolheDispositivo ? EscolheDispositivo(nomes) : -1;
        if (indice < 0 || indice >= nomes.size())
            return para();
    }
    if (!camera.Abre(indice, janelaVideo)) {
        para();
        msg.Aviso(s("Não foi possivel localizar a camera."));
        return false;
    }
    video(true);
    TFotoCli foto(kPasta, m_iCod);
    // Read before anything is written, since the questions and the flag given to GravaImagem
    // depend on what existed at the start. With both files present only the BMP question is asked.
    const bool temBmp = foto.TemBmp();
    const bool temJpg = foto.TemJpg();
    if (temBmp && !msg.Pergunta(s("Este cliente já possui uma foto cadastrada. Deseja substitui-la?")))
        return para();
    if (!temBmp && temJpg
        && !msg.Pergunta(s("Este cliente já possui uma foto(JPG) cadastrada caso você tire outra, a foto(JPG) será excluída. "
                           "Deseja substituir a foto do cliente?")))
        return para();
    // The video is already showing at this point, so the user can adjust the pose before
    // answering.
    if (!msg.Pergunta(s("Verifique o posicionamento do profissional na camera.\rTirar uma foto?.")))
        return para();
    // Two frames, the second kept: a camera just started often gives a dark first one.
    QImage quadro = camera.Captura();
    // An empty second frame does not discard the first; the capture fails only when both are null.
    const QImage segundo = camera.Captura();
    if (!segundo.isNull())
        quadro = segundo;
    QString erro;
    const bool ok = !quadro.isNull() && foto.GravaImagem(quadro, !temBmp && temJpg, &erro);
    // The camera is let go before the outcome is reported, so it is not held while a message box
    // waits.
    para();
    if (!ok) {
        m_p.RegistraLOG(s("FOTO"), s("Foto do profissional %1 não gravada: %2").arg(m_iCod).arg(erro));
        msg.Aviso(s("Erro."));
    }
    return ok;
}

bool TFotoProf::SelecionaFoto()
{
    if (!salvo("Salve as alterações no cadastro de profissionais antes de selecionar uma foto."))
        return false;
    IMensagens& msg = m_p.Mensagens();
    TFotoCli foto(kPasta, m_iCod);
    // Asked before the file dialog opens, so a No spares the user from picking a file.
    if (!foto.Arquivo().isEmpty() && !msg.Pergunta(s("Este profissional já possui uma foto cadastrada. Deseja substitui-la?")))
        return false;
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) {
        msg.Aviso(s("Nenhuma foto foi selecionada."));
        return false;
    }
    return colocaArquivo(arquivo, false);
}

bool TFotoProf::CapturaPeloCelular()
{
    if (!salvo("Salve as alterações no cadastro de profissionais antes de selecionar uma foto."))
        return false;
    const QString recebido = RecebeDoCelular ? RecebeDoCelular().trimmed() : QString();
    if (recebido.isEmpty())
        return false;
    // Here the question comes after the photo has arrived, so nothing is asked when the phone sent
    // none.
    TFotoCli foto(kPasta, m_iCod);
    if (!foto.Arquivo().isEmpty()
        && !m_p.Mensagens().Pergunta(s("Este profissional já possui uma foto cadastrada. Deseja substitui-la?")))
        return false;
    if (!colocaArquivo(recebido, true))
        return false;
    // Reached only after the copy succeeded; a No or a failed copy leaves the received file where
    // it is.
    QFile::remove(recebido);
    return true;
}

bool TFotoProf::colocaArquivo(const QString& arquivo, bool bDoCelular)
{
    IMensagens& msg = m_p.Mensagens();
    TFotoCli foto(kPasta, m_iCod);
    QString erro;
    // Decoded first: a file that is no picture, or that cannot be written, leaves the old photo.
    if (TFotoCli::ExtensaoPorConteudo(arquivo).isEmpty()) {
        msg.Aviso(s("O arquivo selecionado não é uma imagem válida (BMP ou JPG). A foto atual foi mantida."));
        return false;
    }
    if (!foto.CopiaArquivo(arquivo, &erro)) {
        m_p.RegistraLOG(s("FOTO"), s("Foto do profissional %1 não copiada de %2: %3").arg(m_iCod).arg(arquivo, erro));
        msg.Informacao(s("Não foi possível selecionar a foto. Tente novamente."), kInformacao);
        return false;
    }
    msg.Informacao(bDoCelular ? s("Foto capturada com sucesso.") : s("Foto selecionada com sucesso."), kInformacao);
    return true;
}

bool TFotoProf::ExcluiFoto()
{
    if (!salvo("Salve as alterações no cadastro de profissionais antes de selecionar uma foto."))
        return false;
    IMensagens& msg = m_p.Mensagens();
    TFotoCli foto(kPasta, m_iCod);
    // BMP is tested first because it is the one shown when both exist. One question is asked and
    // one Apaga call follows; with no photo the method ends silently.
    if (foto.TemBmp()) {
        if (!msg.Pergunta(s("Deseja apagar a foto desse profissional?")))
            return false;
    } else if (foto.TemJpg()) {
        if (!msg.Pergunta(s("Deseja apagar a foto desse profissional")))
            return false;
    } else {
        return false;
    }
    if (!foto.Apaga()) {
        msg.Aviso(s("Erro."));
        return false;
    }
    msg.Informacao(s("Foto apagada com sucesso."), kInformacao);
    return true;
}
