// Starts the program on the page: the frame's windows in #screen, the
// loading line in #status until they are shown, and a message in Russian in
// its place where the browser cannot run the program or its files cannot be
// fetched. The one-file page carries the compiled program inside itself
// (tmdemoWasmGzip, gzip in base64) and opens from a file; the served page
// fetches tmdemo.wasm and keeps working offline through its service worker.
'use strict';

(function () {
    const screen = document.getElementById('screen');
    const status = document.getElementById('status');

    function showProblem(text) {
        status.textContent = text;
        status.classList.add('problem');
        status.hidden = false;
        screen.hidden = true;
    }
    window.tmdemoProblem = showProblem;

    // The frame in the middle of the page, at whole device pixels: at half a
    // pixel the browser would smooth every line of the windows over two. On a
    // page smaller than the frame it starts at the page's edge, and the page
    // scrolls.
    const frame = document.getElementById('frame');
    function placeFrame() {
        const ratio = window.devicePixelRatio || 1;
        const at = (room, size) => Math.max(0, Math.floor((room - size) / 2 * ratio) / ratio) + 'px';
        frame.style.margin = at(document.documentElement.clientHeight, frame.offsetHeight) + ' 0 0 ' +
                             at(document.documentElement.clientWidth, frame.offsetWidth);
    }
    placeFrame();
    window.addEventListener('resize', placeFrame);

    const newerBrowser = 'Откройте страницу в более новом браузере: Chrome или Edge 109, Firefox 115, Safari 15.2 или новее.';
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
        showProblem('Этот браузер не может запустить программу: он не поддерживает WebAssembly. ' + newerBrowser);
        return;
    }
    if (typeof window.qtLoad !== 'function' || typeof window.tmdemo_entry !== 'function') {
        showProblem('Не удалось загрузить файлы программы (qtloader.js, tmdemo.js). ' +
                    'Проверьте подключение к сети и обновите страницу.');
        return;
    }

    class FetchProblem extends Error {}

    // The compiled program: from the page itself, or fetched beside it.
    async function compiledProgram() {
        if (typeof window.tmdemoWasmGzip === 'string') {
            if (typeof DecompressionStream !== 'function')
                throw new FetchProblem('Этот браузер не может распаковать программу. ' + newerBrowser);
            const packed = Uint8Array.from(atob(window.tmdemoWasmGzip), c => c.charCodeAt(0));
            const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
            return WebAssembly.compile(await new Response(unpacked).arrayBuffer());
        }
        let response;
        try {
            response = await fetch('tmdemo.wasm');
        } catch (error) {
            throw new FetchProblem('Не удалось загрузить файл программы tmdemo.wasm: нет связи с сервером. ' +
                                   'Проверьте подключение к сети и обновите страницу.');
        }
        if (!response.ok)
            throw new FetchProblem('Не удалось загрузить файл программы tmdemo.wasm (ответ сервера: ' +
                                   response.status + '). Сообщите об этом тому, кто дал вам ссылку.');
        if (typeof WebAssembly.compileStreaming === 'function' &&
            response.headers.get('Content-Type') === 'application/wasm')
            return WebAssembly.compileStreaming(response);
        return WebAssembly.compile(await response.arrayBuffer());
    }

    // Qt's screen-reader support in the browser waits for its hidden button
    // ("Enable Screen Reader") to be pressed; the page presses it, so that the
    // buttons, the tape and the state caption are in the page's accessibility
    // tree from the start.
    function enableScreenReaders() {
        const host = screen.querySelector('#qt-shadow-container'); // Qt draws inside its shadow root
        const windows = host && host.shadowRoot ? host.shadowRoot : screen;
        for (const button of windows.querySelectorAll('button.hidden-visually-read-by-screen-reader'))
            button.click();
    }

    async function start() {
        const program = compiledProgram();
        program.catch(() => {}); // reported where it is awaited, by qtLoad
        try {
            await qtLoad({
                thisProgram: 'tmdemo', // the program's name, the title of its error box
                qt: {
                    entryFunction: window.tmdemo_entry,
                    containerElements: [screen],
                    module: program,
                    onLoaded: () => { status.hidden = true; },
                    onExit: exit => {
                        if (exit.crashed)
                            showProblem('Программа остановилась из-за ошибки: ' + (exit.text || '') +
                                        '. Обновите страницу, чтобы запустить её снова.');
                    },
                },
            });
            // The windows are there once main() has run. Their elements for
            // screen readers are made once the first frame is on the screen
            // (Qt draws it in the next animation frame), which they would
            // otherwise hold back by some 50 ms.
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(enableScreenReaders)));
        } catch (error) {
            console.error(error);
            let text = error instanceof FetchProblem ? error.message : null;
            try {
                await program;
            } catch (fetchError) {
                text = fetchError instanceof FetchProblem ? fetchError.message
                    : 'Не удалось запустить программу: ' + fetchError.message;
            }
            showProblem(text || 'Не удалось запустить программу: ' + error.message +
                        '. Обновите страницу; если не поможет, откройте её в другом браузере.');
        }
    }

    // The offline copy once the program runs, so that its files are not
    // fetched twice at once. Browsers offer service workers to pages served
    // over HTTPS or from this computer (localhost), never to a file.
    start().then(() => {
        if ('serviceWorker' in navigator && location.protocol !== 'file:' && !window.tmdemoWasmGzip)
            navigator.serviceWorker.register('sw.js').catch(error => console.warn('no offline copy:', error));
    });
})();
